/*
 * Registers the icon registry component under the type name "VisualResources".
 */
#include "template_kit/VisualResources.h"

MAKIRUN_COMPONENT(Zanfor::VisualResources, "VisualResources")
