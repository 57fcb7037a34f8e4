/*
 * Exposes the scene-wide look under "RenderSettings." names and hooks Reset into the engine's own
 * reset. The values are static and belong to no scene object, so a change lasts until something
 * writes them again.
 */
#include "engine/render/RenderSettings.h"

#include "engine/content/TypeRegistry.h"
#include "engine/time/Engine.h"

MAKIRUN_STATIC_FIELD("RenderSettings.ambientLight", engine::RenderSettings::ambientLight)
MAKIRUN_STATIC_FIELD("RenderSettings.skybox", engine::RenderSettings::skybox)
MAKIRUN_STATIC_FIELD("RenderSettings.skyTopColor", engine::RenderSettings::skyTopColor)
MAKIRUN_STATIC_FIELD("RenderSettings.skyHorizonColor", engine::RenderSettings::skyHorizonColor)
MAKIRUN_STATIC_FIELD("RenderSettings.groundColor", engine::RenderSettings::groundColor)
MAKIRUN_STATIC_FIELD("RenderSettings.groundHeight", engine::RenderSettings::groundHeight)
MAKIRUN_STATIC_FIELD("RenderSettings.fog", engine::RenderSettings::fog)
MAKIRUN_STATIC_FIELD("RenderSettings.fogColor", engine::RenderSettings::fogColor)
MAKIRUN_STATIC_FIELD("RenderSettings.fogStartDistance", engine::RenderSettings::fogStartDistance)
MAKIRUN_STATIC_FIELD("RenderSettings.fogEndDistance", engine::RenderSettings::fogEndDistance)
MAKIRUN_STATIC_FIELD("RenderSettings.shadows", engine::RenderSettings::shadows)
MAKIRUN_STATIC_FIELD("RenderSettings.shadowDistance", engine::RenderSettings::shadowDistance)
MAKIRUN_STATIC_FIELD("RenderSettings.shadowStrength", engine::RenderSettings::shadowStrength)

namespace engine {

// Repeats the initial values from the header, so a default changed there must change here too, and
// a new setting needs its own line.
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
// The comma expression calls AddResetHook for its effect and yields true, which lets the call run
// as this constant's initialiser, with no explicit setup call.
[[maybe_unused]] const bool g_resetHooked = (Engine::AddResetHook(&RenderSettings::Reset), true);
}

}  // namespace engine
