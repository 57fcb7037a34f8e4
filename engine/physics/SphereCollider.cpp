/*
 * Derives the collision shape, its key and the sweep step from one scaled radius, so the three
 * agree on the sphere's size.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

MAKIRUN_COMPONENT(engine::SphereCollider, "SphereCollider")

namespace engine {

namespace {
float Scaled(float radius, const glm::vec3& scale) {
    // Signs are dropped and the largest axis wins: radius 0.5 under scale (1, -3, 2) gives 1.5.
    const glm::vec3 s = glm::abs(scale);
    return std::fabs(radius) * std::max(s.x, std::max(s.y, s.z));
}
}  // namespace

Collider::ShapeKey SphereCollider::KeyFor(const glm::vec3& scale) const {
    return {Scaled(radius, scale), scale.x, scale.y, scale.z, 0.0f, 0.0f, 0.0f, 0.0f};
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    // A zero radius or scale still gets a tiny sphere.
    return std::make_unique<btSphereShape>(std::max(Scaled(radius, scale), 1e-4f));
}

float SphereCollider::SweepStep(const glm::vec3& scale) const {
    return std::max(1e-3f, Scaled(radius, scale));
}

}  // namespace engine
