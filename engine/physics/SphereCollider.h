// SphereCollider: a sphere of `radius` around `center`; scaled by the object's largest axis.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    SphereCollider() { WatchShapeFields(&radius, sizeof radius); }

    static void Describe(TypeBuilder<SphereCollider>& t) {
        Collider::Describe(t);
        t.Field("radius", &SphereCollider::radius);
    }

    ShapeKey KeyFor(const glm::vec3& scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    float SweepStep(const glm::vec3& scale) const override;
};

}  // namespace engine
