/*
 * Registers the component; its methods are defined inline in the header.
 */
#include "screens/TabPanel.h"

MAKIRUN_COMPONENT(Zanfor::UI::TabPanel, "TabPanel")
