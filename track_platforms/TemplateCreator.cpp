/*
 * Looks up a template by identifier in list order and instantiates it.
 */
#include "track_platforms/TemplateCreator.h"

#include "engine/content/ContentLoader.h"

MAKIRUN_COMPONENT(Zanfor::TemplateCreator, "TemplateCreator")

namespace Zanfor {

const engine::Prefab* TemplateCreator::Find(TemplateId id) const {
    // The first item with the identifier decides: if its template is null the result is nullptr,
    // even when a later duplicate has one.
    for (const auto& item : TemplateItems)
        if (item.Id == id) return item.Template.get();
    return nullptr;
}

engine::GameObject* TemplateCreator::CreateFromTemplate(TemplateId id) {
    const engine::Prefab* t = Find(id);
    return t ? &engine::Instantiate(*t) : nullptr;
}

engine::GameObject* TemplateCreator::CreateFromTemplate(TemplateId id, const glm::vec3& position,
                                                        engine::Transform* parent) {
    const engine::Prefab* t = Find(id);
    // glm::quat takes w first, so this is the identity rotation.
    return t ? &engine::Instantiate(*t, position, glm::quat(1, 0, 0, 0), parent) : nullptr;
}

}  // namespace Zanfor
