// PlatformsDemo: opens the platform generator in a scene of its own (`--scene platforms_demo`).
// On its first frame it starts the scene's platform manager the way the game's start-up does
// and asks it for the platforms of a level rooted at this object, so the obstacles and scenery
// it makes can be seen and counted in the dump without playing a level.
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Zanfor::PlatformSystem {

class PlatformsDemo : public engine::Component {
public:
    int32_t seed = 7;

    void Start() override;

    static void Describe(engine::TypeBuilder<PlatformsDemo>& t) {
        t.Field("seed", &PlatformsDemo::seed);
    }
};

}  // namespace Zanfor::PlatformSystem
