/*
 * Hands the light component to the registration macro under the name "Light".
 */
#include "platform/render/Light.h"

MAKIRUN_COMPONENT(platform::Light, "Light")
