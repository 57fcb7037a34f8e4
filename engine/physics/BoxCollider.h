// BoxCollider: an oriented box, `size` along the object's local axes around `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};

    BoxCollider() { WatchShapeFields(&size, sizeof size); }

    static void Describe(TypeBuilder<BoxCollider>& t) {
        Collider::Describe(t);
        t.Field("size", &BoxCollider::size);
    }

    ShapeKey KeyFor(const glm::vec3& scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    float SweepStep(const glm::vec3& scale) const override;
};

}  // namespace engine
