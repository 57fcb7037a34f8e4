/*
 * Pairs the scene-wide look settings with dotted names through MAKIRUN_STATIC_FIELD, and puts them
 * back to their starting values in Reset. The settings are process-wide statics, so a changed
 * value stays until something writes it again. Reset is handed to the engine as a hook while this
 * unit's statics are initialised.
 */
#include "platform/render/RenderSettings.h"

#include "platform/content/TypeRegistry.h"
#include "platform/time/Engine.h"

MAKIRUN_STATIC_FIELD("RenderSettings.ambientLight", platform::RenderSettings::ambientLight)
MAKIRUN_STATIC_FIELD("RenderSettings.skybox", platform::RenderSettings::skybox)
MAKIRUN_STATIC_FIELD("RenderSettings.skyTopColor", platform::RenderSettings::skyTopColor)
MAKIRUN_STATIC_FIELD("RenderSettings.skyHorizonColor", platform::RenderSettings::skyHorizonColor)
MAKIRUN_STATIC_FIELD("RenderSettings.groundColor", platform::RenderSettings::groundColor)
MAKIRUN_STATIC_FIELD("RenderSettings.groundHeight", platform::RenderSettings::groundHeight)
MAKIRUN_STATIC_FIELD("RenderSettings.fog", platform::RenderSettings::fog)
MAKIRUN_STATIC_FIELD("RenderSettings.fogColor", platform::RenderSettings::fogColor)
MAKIRUN_STATIC_FIELD("RenderSettings.fogStartDistance", platform::RenderSettings::fogStartDistance)
MAKIRUN_STATIC_FIELD("RenderSettings.fogEndDistance", platform::RenderSettings::fogEndDistance)
MAKIRUN_STATIC_FIELD("RenderSettings.shadows", platform::RenderSettings::shadows)
MAKIRUN_STATIC_FIELD("RenderSettings.shadowDistance", platform::RenderSettings::shadowDistance)
MAKIRUN_STATIC_FIELD("RenderSettings.shadowStrength", platform::RenderSettings::shadowStrength)

namespace platform {

// These values repeat the header's initialisers. Change a default such as groundHeight in both
// places, or the look after a reset will differ from that of a fresh start.
void RenderSettings::Reset() {
    ambientLight = kDefaultAmbient;
    skybox = true;
    skyTopColor = kDefaultSkyTop;
    skyHorizonColor = kDefaultSkyHorizon;
    groundColor = kDefaultGround;
    groundHeight = -3.05f;
    fog = true;
    fogColor = kDefaultSkyHorizon;
    fogStartDistance = 45.0f;
    fogEndDistance = 260.0f;
    shadows = true;
    shadowDistance = 30.0f;
    shadowStrength = 0.6f;
}

namespace {
// The comma expression makes the AddResetHook call and then yields true, so initialising this
// constant is what registers the hook.
[[maybe_unused]] const bool g_resetHooked = (Engine::AddResetHook(&RenderSettings::Reset), true);
}

}  // namespace platform
