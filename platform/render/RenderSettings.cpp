#include "platform/render/RenderSettings.h"

#include "platform/content/TypeRegistry.h"
#include "platform/time/Engine.h"

MAKIRUN_STATIC_FIELD("RenderSettings.ambientLight", platform::RenderSettings::ambientLight)

namespace platform {

void RenderSettings::Reset() {
    ambientLight = kDefaultAmbient;
}

namespace {
[[maybe_unused]] const bool g_resetHooked = (Engine::AddResetHook(&RenderSettings::Reset), true);
}

}  // namespace platform
