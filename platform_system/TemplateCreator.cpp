/*
 * Looks up a prefab by identifier in the authored list and instantiates it, either as authored or
 * at a given position and parent with no rotation.
 */
#include "platform_system/TemplateCreator.h"

#include "platform/content/ContentLoader.h"

MAKIRUN_COMPONENT(Zanfor::TemplateCreator, "TemplateCreator")

namespace Zanfor {

const platform::Prefab* TemplateCreator::Find(TemplateId id) const {
    // The first item with the identifier decides: later duplicates are ignored, and an empty
    // template there gives nullptr.
    for (const auto& item : TemplateItems)
        if (item.Id == id) return item.Template.get();
    return nullptr;
}

platform::GameObject* TemplateCreator::CreateFromTemplate(TemplateId id) {
    const platform::Prefab* t = Find(id);
    return t ? &platform::Instantiate(*t) : nullptr;
}

platform::GameObject* TemplateCreator::CreateFromTemplate(TemplateId id, const glm::vec3& position,
                                                          platform::Transform* parent) {
    const platform::Prefab* t = Find(id);
    return t ? &platform::Instantiate(*t, position, glm::quat(1, 0, 0, 0), parent) : nullptr;
}

}  // namespace Zanfor
