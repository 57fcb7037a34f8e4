// MeshCollider: a triangle mesh in the object's local space, for static geometry such as the
// road extruded along a spline. It is never part of a moving body's shape (a Rigidbody on the
// same object ignores it), and SetMesh copies the arrays so the caller may drop them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    MeshCollider() { WatchShapeFields(&version_, sizeof version_); }

    static void Describe(TypeBuilder<MeshCollider>& t) {
        Collider::Describe(t);
        t.DumpOnly("triangles",
                   [](const MeshCollider& m) { return static_cast<int>(m.indices_.size() / 3); });
    }

    void SetMesh(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices);
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    ShapeKey KeyFor(const glm::vec3& scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    float SweepStep(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    uint32_t version_ = 0;
};

}  // namespace engine
