/*
 * Builds the capsule's key, shape and sweep step from one shared calculation, Dimensions, so all
 * three agree on the scaled radius and height.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

MAKIRUN_COMPONENT(engine::CapsuleCollider, "CapsuleCollider")

namespace engine {

namespace {
// Scaled radius and total height for the capsule's axis.
void Dimensions(const CapsuleCollider& c, const glm::vec3& scale, float& r, float& h) {
    const glm::vec3 s = glm::abs(scale);
    const int axis = std::clamp(c.direction, 0, 2);
    // The two cross axes, found by wrapping round: for axis 1 they are z and x.
    const float a = s[(axis + 1) % 3], b = s[(axis + 2) % 3];
    r = std::fabs(c.radius) * std::max(a, b);
    // Radius 0.5 and height 2 along y at scale (2, 1, 1) give r = 1 and h = 2, which is a sphere.
    h = std::max(std::fabs(c.height) * s[axis], 2.0f * r);
}
}  // namespace

Collider::ShapeKey CapsuleCollider::KeyFor(const glm::vec3& scale) const {
    float r, h;
    Dimensions(*this, scale, r, h);
    return {r, h, static_cast<float>(direction), scale.x, scale.y, scale.z, 0.0f, 0.0f};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    float r, h;
    Dimensions(*this, scale, r, h);
    r = std::max(r, 1e-4f);
    // Bullet wants the length between the cap centres, so height 2 with radius 0.5 passes 1.
    // Raising r above can push this below zero, hence the clamp.
    const float cylinder = std::max(h - 2.0f * r, 0.0f);
    switch (std::clamp(direction, 0, 2)) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

float CapsuleCollider::SweepStep(const glm::vec3& scale) const {
    float r, h;
    Dimensions(*this, scale, r, h);
    return std::max(1e-3f, r);
}

}  // namespace engine
