#include "platform_system/PlatformsDemo.h"

#include "platform/app/Random.h"
#include "platform_system/PlatformManager.h"

MAKIRUN_COMPONENT(Zanfor::PlatformSystem::PlatformsDemo, "PlatformsDemo")

namespace Zanfor::PlatformSystem {

void PlatformsDemo::Start() {
    // Its own seed, so the demo looks the same however it was opened.
    platform::Random::InitState(static_cast<uint32_t>(seed));
    PlatformManager& pm = PlatformManager::Instance();
    pm.Init();
    if (pm.isActive) pm.BuildLevelPlatforms(&transform());
}

}  // namespace Zanfor::PlatformSystem
