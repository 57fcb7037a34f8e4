// CapsuleCollider: a capsule of `radius` and total `height` (caps included) around `center`,
// along the local axis `direction` (0 x, 1 y, 2 z). A height below twice the radius is a sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    CapsuleCollider() {
        static_assert(sizeof(float) == sizeof(int));
        WatchShapeFields(&radius, sizeof radius + sizeof height + sizeof direction);
    }

    static void Describe(TypeBuilder<CapsuleCollider>& t) {
        Collider::Describe(t);
        t.Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
    }

    ShapeKey KeyFor(const glm::vec3& scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    float SweepStep(const glm::vec3& scale) const override;
};

}  // namespace engine
