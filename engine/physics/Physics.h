// Physics: the free-standing queries game code calls (ray casts and overlap tests) and the
// world's gravity. They run against the shapes as placed by the last physics step; call
// SyncTransforms() first after moving objects in the same frame.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <vector>

#include "engine/physics/Ray.h"

namespace engine {

class Collider;

struct Physics {
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        RaycastHit& hit, int layerMask = kAllLayers, bool hitTriggers = true);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers, bool hitTriggers = true);
    // Colliders overlapping the volume, oldest first.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                int layerMask = kAllLayers,
                                                bool hitTriggers = true);
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                             int layerMask = kAllLayers, bool hitTriggers = true);
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
    static void SyncTransforms();
};

}  // namespace engine
