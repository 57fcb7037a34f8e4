#include "engine/render/KeepInSight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"

MAKIRUN_COMPONENT(engine::KeepInSight, "KeepInSight")

namespace engine {

namespace {

bool SightUnder(const Transform* t, const Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

}  // namespace

void KeepInSight::Describe(TypeBuilder<KeepInSight>& t) {
    t.Field("models", &KeepInSight::models);
    t.DumpOnly("inTheWay", [](const KeepInSight& k) { return k.inTheWay(); });
}

Camera* KeepInSight::ShownCamera() {
    Camera* shown = nullptr;
    for (Camera* c : Camera::allCameras()) {
        const Rect& r = c->rect;
        if (c->clearFlags == CameraClearFlags::SolidColor && r.x <= 0.0f && r.y <= 0.0f &&
            r.x + r.width >= 1.0f && r.y + r.height >= 1.0f)
            shown = c;
    }
    return shown;
}

bool KeepInSight::Crosses(const MeshRenderer& mr, glm::vec3 a, glm::vec3 b, float floor) {
    const Mesh* mesh = mr.mesh();
    if (!mesh) return false;
    // Most meshes are far from the line: their world box says so without more work.
    const Bounds world = mr.bounds();
    const glm::vec3 lo = glm::min(a, b) - kEyeRadius, hi = glm::max(a, b) + kEyeRadius;
    if (glm::any(glm::lessThan(world.max, lo)) || glm::any(glm::greaterThan(world.min, hi)))
        return false;
    const glm::mat4 toWorld = mr.transform().localToWorldMatrix();
    // Scaled to nothing: drawn as nothing, so in nobody's way.
    if (!(std::fabs(glm::determinant(glm::mat3(toWorld))) > 1e-12f)) return false;
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const Bounds& box = mesh->bounds();
    if (box.MeetsSegment(glm::vec3(toLocal * glm::vec4(a, 1.0f)),
                         glm::vec3(toLocal * glm::vec4(b, 1.0f))))
        return true;
    // The cone around the line: wide at the camera, where a mesh beside the line still fills
    // much of the picture, narrow at the model. Points along it against the mesh's turned box.
    // Only what rises above the model's lowest point: the ground it stands on is never in the
    // way, however near the camera.
    if (world.max.y <= floor) return false;
    const glm::vec3 centre(toWorld * glm::vec4(box.center(), 1.0f));
    glm::vec3 axes[3], half;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(toWorld[i]);
        const float length = glm::length(column);
        axes[i] = column / length;
        half[i] = 0.5f * (box.max[i] - box.min[i]) * length;
    }
    constexpr int kSamples = 16;
    for (int k = 0; k <= kSamples; ++k) {
        const float t = static_cast<float>(k) / kSamples;
        const glm::vec3 d = glm::mix(a, b, t) - centre;
        float outside = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float excess = std::max(std::fabs(glm::dot(d, axes[i])) - half[i], 0.0f);
            outside += excess * excess;
        }
        const float radius = glm::mix(kEyeRadius, kModelRadius, t);
        if (outside <= radius * radius) return true;
    }
    return false;
}

bool KeepInSight::ModelBox(Bounds& box) const {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    bool any = false;
    for (MeshRenderer* mr : MeshRenderer::All()) {
        if (!mr->isActiveAndEnabled() || !mr->mesh()) continue;
        bool model = false;
        for (const Ref<Transform>& m : models)
            if (m && SightUnder(&mr->transform(), m.Get())) model = true;
        if (!model) continue;
        const Bounds b = mr->bounds();
        lo = glm::min(lo, b.min);
        hi = glm::max(hi, b.max);
        any = true;
    }
    if (any) box = {lo, hi};
    return any;
}

void KeepInSight::Release() {
    for (const Ref<MeshRenderer>& r : marked_)
        if (MeshRenderer* mr = r.Get()) mr->sightOpacity = 1.0f;
    marked_.clear();
}

void KeepInSight::OnDisable() {
    Release();
}

void KeepInSight::LateUpdate() {
    Release();
    // Only a picture needs it: where nothing draws (headless runs) the walk over every mesh
    // would be the whole cost of a long chain's frame.
    if (!FrameLoop::Instance().HasHooks(FramePhase::Render)) return;
    const Camera* camera = ShownCamera();
    Bounds model;
    if (!camera || !ModelBox(model)) return;
    const glm::vec3 target = model.center();
    const glm::vec3 eye = camera->transform().position();
    for (MeshRenderer* mr : MeshRenderer::All()) {
        if (!mr->isActiveAndEnabled() || !mr->GetComponent<MeshFilter>()) continue;
        if (!camera->DrawsLayer(mr->gameObject().layer)) continue;
        const auto material = mr->sharedMaterial();
        if (material && material->color.a < 0.999f) continue;
        if (!Crosses(*mr, eye, target, model.min.y)) continue;
        if (SightUnder(&mr->transform(), &transform())) continue;
        const float distance = glm::length(mr->bounds().center() - eye);
        mr->sightOpacity = distance < kLeftOutWithin ? 0.0f : kSeeThrough;
        marked_.emplace_back(mr);
    }
}

}  // namespace engine
