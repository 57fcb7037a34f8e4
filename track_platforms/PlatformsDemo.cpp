#include "track_platforms/PlatformsDemo.h"

#include "engine/app/Random.h"
#include "track_platforms/PlatformManager.h"

MAKIRUN_COMPONENT(Zanfor::PlatformSystem::PlatformsDemo, "PlatformsDemo")

namespace Zanfor::PlatformSystem {

void PlatformsDemo::Start() {
    // Its own seed, so the demo looks the same however it was opened.
    engine::Random::InitState(static_cast<uint32_t>(seed));
    PlatformManager& pm = PlatformManager::Instance();
    pm.Init();
    if (pm.isActive) pm.BuildLevelPlatforms(&transform());
}

}  // namespace Zanfor::PlatformSystem
