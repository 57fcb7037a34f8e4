/*
 * Sums the world z scales of the visuals that resolve, so lengths 3 and 5 give 8, and no visuals
 * give 0.
 */
#include "track_platforms/StraightPlatform.h"

MAKIRUN_COMPONENT(Zanfor::PlatformSystem::StraightPlatform, "StraightPlatform")

namespace Zanfor::PlatformSystem {

float StraightPlatform::CalculateLength() const {
    float length = 0.0f;
    for (const auto& visual : visuals)
        if (const engine::GameObject* go = visual.Get()) length += go->transform().lossyScale().z;
    return length;
}

}  // namespace Zanfor::PlatformSystem
