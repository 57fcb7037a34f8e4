/*
 * Registers the light component; its data and field descriptions are in the header.
 */
#include "engine/render/Light.h"

MAKIRUN_COMPONENT(engine::Light, "Light")
