/*
 * Works out a template's component class from its prefab JSON, without instantiating the prefab.
 * TemplateRootNode first follows nested placements to the root that lists components, then
 * TemplateClassOf tests those in order.
 */
#include "track_platforms/TemplateClass.h"

#include "engine/content/AssetDatabase.h"

namespace Zanfor::PlatformSystem {

namespace {
const engine::Json* TemplateRootNode(const engine::Prefab& prefab) {
    const engine::Json* node = &prefab.root;
    // A root may itself place another prefab; a chain longer than a few links is a loop.
    for (int depth = 0; depth < 8 && node->is_object(); ++depth) {
        // A root with no "prefab" string is the end of the chain. Up to seven placements are
        // followed; an eighth, or a name that is not found, yields nullptr.
        auto placed = node->find("prefab");
        if (placed == node->end() || !placed->is_string()) return node;
        auto inner =
            engine::AssetDatabase::Instance().Find<engine::Prefab>(placed->get<std::string>());
        if (!inner) return nullptr;
        node = &inner->root;
    }
    return nullptr;
}
}  // namespace

const engine::TypeInfo* TemplateClassOf(const engine::Prefab& prefab, IsOfBase isOfBase) {
    const engine::Json* root = TemplateRootNode(prefab);
    if (!root || !root->is_object()) return nullptr;
    auto components = root->find("components");
    if (components == root->end() || !components->is_array()) return nullptr;
    for (const auto& c : *components) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        const engine::TypeInfo* info = engine::TypeRegistry::Find(c["type"].get<std::string>());
        // Unregistered types and those without a factory cannot be probed, so they are skipped and
        // the search goes on.
        if (!info || !info->createComponent) continue;
        // The probe lives for one iteration only; the returned info belongs to the registry.
        const std::unique_ptr<engine::Component> probe = info->createComponent();
        if (isOfBase(*probe)) return info;
    }
    return nullptr;
}

}  // namespace Zanfor::PlatformSystem
