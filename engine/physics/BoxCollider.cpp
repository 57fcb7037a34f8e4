/*
 * Derives the box's cache key, Bullet shape and sweep step from size times world scale, taken as
 * absolute values so mirrored scales work.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

MAKIRUN_COMPONENT(engine::BoxCollider, "BoxCollider")

namespace engine {

Collider::ShapeKey BoxCollider::KeyFor(const glm::vec3& scale) const {
    const glm::vec3 e = glm::abs(size * scale);
    return {e.x, e.y, e.z, scale.x, scale.y, scale.z, 0.0f, 0.0f};
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    // Bullet takes half extents. The floor keeps a flat box from having zero thickness: size (2,
    // 1, 0) at scale 1 gives (1, 0.5, 0.0001).
    const glm::vec3 h = glm::max(0.5f * glm::abs(size * scale), glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(0.04f, 0.25f * std::min(h.x, std::min(h.y, h.z))));
    return box;
}

float BoxCollider::SweepStep(const glm::vec3& scale) const {
    const glm::vec3 e = glm::abs(size * scale);
    // The floor keeps the step at 0.0005 or more, even for a flat box.
    return 0.5f * std::max(1e-3f, std::min(e.x, std::min(e.y, e.z)));
}

}  // namespace engine
