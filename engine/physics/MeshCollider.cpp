#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"

MAKIRUN_COMPONENT(engine::MeshCollider, "MeshCollider")

namespace engine {

namespace {
// The triangle shape does not own its triangles; this one does.
struct OwnedMeshShape final : btBvhTriangleMeshShape {
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : btBvhTriangleMeshShape(m.get(), true), mesh(std::move(m)) {}
    std::unique_ptr<btTriangleMesh> mesh;
};
}  // namespace

void MeshCollider::SetMesh(const std::vector<glm::vec3>& vertices,
                           const std::vector<uint32_t>& indices) {
    vertices_ = vertices;
    indices_.clear();
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        if (indices[i] < vertices.size() && indices[i + 1] < vertices.size() &&
            indices[i + 2] < vertices.size())
            indices_.insert(indices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
    ++version_;
}

Collider::ShapeKey MeshCollider::KeyFor(const glm::vec3& scale) const {
    return {scale.x, scale.y, scale.z, static_cast<float>(version_ & 0xffffff), 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) const {
    if (indices_.empty()) return std::make_unique<btEmptyShape>();
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    // The centre offset is applied to the pose, so it is left out of the vertices.
    auto v = [&](uint32_t i) {
        const glm::vec3 p = vertices_[i] * scale;
        return btVector3(p.x, p.y, p.z);
    };
    for (size_t i = 0; i + 2 < indices_.size(); i += 3)
        mesh->addTriangle(v(indices_[i]), v(indices_[i + 1]), v(indices_[i + 2]));
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

float MeshCollider::SweepStep(const glm::vec3&) const {
    return 0.0f;  // static geometry: never the reason to split a step
}

}  // namespace engine
