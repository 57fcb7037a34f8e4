/*
 * Manages a renderer's first material slot and computes the world box of its mesh. own_ records
 * which material is private: SetSharedMaterial forgets it, SetMaterial and material() set it, and
 * material() makes a copy whenever the first slot holds something else.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

MAKIRUN_COMPONENT(engine::MeshRenderer, "MeshRenderer")

namespace engine {

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
    own_.reset();
}

std::shared_ptr<Material> MeshRenderer::material() {
    if (materials.empty()) materials.push_back(nullptr);
    std::shared_ptr<Material>& first = materials.front();
    // The list is public, so the first slot may have been replaced since the copy was made.
    if (first && own_.lock() == first) return first;
    first =
        first ? first->Instantiate() : std::make_shared<Material>("Default-Material (Instance)");
    own_ = first;
    return first;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    // Must follow SetSharedMaterial, which clears own_; otherwise the next material() would copy
    // m.
    own_ = materials.front();
}

const Mesh* MeshRenderer::mesh() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    return f ? f->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Transform& t = transform();
    const Mesh* m = mesh();
    if (!m) return {t.position(), t.position()};
    const glm::mat4 world = t.localToWorldMatrix();
    const Bounds& local = m->bounds();
    // Starts from a real corner, because starting from zero would stretch the box to the world
    // origin.
    Bounds out{glm::vec3(world * glm::vec4(local.min, 1.0f)), glm::vec3(0.0f)};
    out.max = out.min;
    // The bits of i choose the corner: 5 is 101 in binary, so max x, min y, max z. Rotation can
    // make any corner the extreme one.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? local.max.x : local.min.x,
                               (i & 2) ? local.max.y : local.min.y,
                               (i & 4) ? local.max.z : local.min.z);
        const glm::vec3 p(world * glm::vec4(corner, 1.0f));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

}  // namespace engine
