/*
 * Sizes are read from the visuals' world scales at each call, while material changes go through a
 * renderer list that Init caches.
 */
#include "track_platforms/Platform.h"

#include <stdexcept>

MAKIRUN_COMPONENT(Zanfor::PlatformSystem::Platform, "Platform")
MAKIRUN_COMPONENT(Zanfor::PlatformSystem::FinishLine, "FinishLine")

namespace Zanfor::PlatformSystem {

namespace {
constexpr const char* kNoRenderers =
    "Mesh renderers that are being tried to set the material are null.";
}

void Platform::Init() {
    // Clearing first keeps a repeated Init from listing each renderer twice.
    meshRenderers.clear();
    for (const auto& visual : visuals)
        if (engine::GameObject* go = visual.Get())
            meshRenderers.emplace_back(go->GetComponent<engine::MeshRenderer>());
}

void Platform::SetMaterial(std::shared_ptr<engine::Material> material) {
    // A visual without a renderer still adds an entry, so the list stays empty only before Init or
    // when no visual resolves; null entries are skipped below.
    if (meshRenderers.empty()) throw std::logic_error(kNoRenderers);
    for (const auto& r : meshRenderers)
        if (engine::MeshRenderer* renderer = r.Get()) renderer->SetSharedMaterial(material);
}

void Platform::SetMaterials(const std::vector<std::shared_ptr<engine::Material>>& materials) {
    if (meshRenderers.empty()) throw std::logic_error(kNoRenderers);
    for (const auto& r : meshRenderers)
        if (engine::MeshRenderer* renderer = r.Get()) renderer->materials = materials;
}

float Platform::CalculateLength() const {
    float length = 0.0f;
    // Pieces with z scales 4, 6 and 2.5 give 12.5; unresolved visuals add nothing.
    for (const auto& visual : visuals)
        if (const engine::GameObject* go = visual.Get()) length += go->transform().lossyScale().z;
    return length;
}

float Platform::CalculateWidth() const {
    for (const auto& visual : visuals)
        if (const engine::GameObject* go = visual.Get()) return go->transform().lossyScale().x;
    return 0.0f;
}

}  // namespace Zanfor::PlatformSystem
