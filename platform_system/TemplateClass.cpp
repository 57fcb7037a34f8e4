/*
 * Works out which component class a prefab stands for without placing it in a scene. The prefab's
 * root is first traced through any prefabs it places to the innermost root; that root's component
 * list is then tried in order against the caller's test. Every failure along the way ends in
 * nullptr.
 */
#include "platform_system/TemplateClass.h"

#include "platform/content/AssetDatabase.h"

namespace Zanfor::PlatformSystem {

namespace {
const platform::Json* TemplateRootNode(const platform::Prefab& prefab) {
    const platform::Json* node = &prefab.root;
    // A root may itself place another prefab; a chain longer than a few links is a loop.
    for (int depth = 0; depth < 8 && node->is_object(); ++depth) {
        auto placed = node->find("prefab");
        if (placed == node->end() || !placed->is_string()) return node;
        auto inner =
            platform::AssetDatabase::Instance().Find<platform::Prefab>(placed->get<std::string>());
        // A named prefab that can't be found ends the search, as does running out of the eight
        // steps.
        if (!inner) return nullptr;
        node = &inner->root;
    }
    return nullptr;
}
}  // namespace

const platform::TypeInfo* TemplateClassOf(const platform::Prefab& prefab, IsOfBase isOfBase) {
    const platform::Json* root = TemplateRootNode(prefab);
    if (!root || !root->is_object()) return nullptr;
    auto components = root->find("components");
    if (components == root->end() || !components->is_array()) return nullptr;
    for (const auto& c : *components) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        const platform::TypeInfo* info = platform::TypeRegistry::Find(c["type"].get<std::string>());
        if (!info || !info->createComponent) continue;
        // The test needs a real object, so a temporary one is built and destroyed on each pass;
        // only the registry's type info is returned.
        const std::unique_ptr<platform::Component> probe = info->createComponent();
        if (isOfBase(*probe)) return info;
    }
    return nullptr;
}

}  // namespace Zanfor::PlatformSystem
