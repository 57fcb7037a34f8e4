/*
 * Measures a track piece from the scales of its visuals and changes the materials of their
 * renderers. Init fills meshRenderers from visuals, and both material setters walk that list,
 * throwing when it is empty. References that resolve to nothing are skipped throughout.
 */
#include "platform_system/Platform.h"

#include <stdexcept>

MAKIRUN_COMPONENT(Zanfor::PlatformSystem::Platform, "Platform")
MAKIRUN_COMPONENT(Zanfor::PlatformSystem::FinishLine, "FinishLine")

namespace Zanfor::PlatformSystem {

namespace {
constexpr const char* kNoRenderers =
    "Mesh renderers that are being tried to set the material are null.";
}

void Platform::Init() {
    // Clearing first lets Init run again after visuals change without doubling entries.
    meshRenderers.clear();
    for (const auto& visual : visuals)
        if (platform::GameObject* go = visual.Get())
            meshRenderers.emplace_back(go->GetComponent<platform::MeshRenderer>());
}

void Platform::SetMaterial(std::shared_ptr<platform::Material> material) {
    if (meshRenderers.empty()) throw std::logic_error(kNoRenderers);
    for (const auto& r : meshRenderers)
        if (platform::MeshRenderer* renderer = r.Get()) renderer->SetSharedMaterial(material);
}

void Platform::SetMaterials(const std::vector<std::shared_ptr<platform::Material>>& materials) {
    if (meshRenderers.empty()) throw std::logic_error(kNoRenderers);
    for (const auto& r : meshRenderers)
        if (platform::MeshRenderer* renderer = r.Get()) renderer->materials = materials;
}

float Platform::CalculateLength() const {
    // Visuals with z scales 2, 3 and 5 give 10; with none the length is 0.
    float length = 0.0f;
    for (const auto& visual : visuals)
        if (const platform::GameObject* go = visual.Get()) length += go->transform().lossyScale().z;
    return length;
}

float Platform::CalculateWidth() const {
    // Returns at the first visual that resolves, not necessarily the first in the list.
    for (const auto& visual : visuals)
        if (const platform::GameObject* go = visual.Get()) return go->transform().lossyScale().x;
    return 0.0f;
}

}  // namespace Zanfor::PlatformSystem
