// TemplateCreator: a small registry from a template identifier to a template, for code that
// wants "the player" or "an enemy" without holding the prefab itself. The last one created is
// the one `Instance` answers. An identifier no item has builds nothing (nullptr).
#pragma once

#include <memory>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/content/Prefab.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Zanfor {

enum class TemplateId { player = 0, enemy = 1 };

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::TemplateId, player, enemy)

namespace Zanfor {

struct TemplateItem {
    TemplateId Id = TemplateId::player;
    std::shared_ptr<platform::Prefab> Template;

    static void Describe(platform::TypeBuilder<TemplateItem>& t) {
        t.Field("Id", &TemplateItem::Id).Field("Template", &TemplateItem::Template);
    }
};

class TemplateCreator : public platform::Component {
public:
    static inline platform::Ref<TemplateCreator> Instance;
    std::vector<TemplateItem> TemplateItems;

    void Awake() override { Instance = this; }

    // At the template's own authored position.
    platform::GameObject* CreateFromTemplate(TemplateId id);
    platform::GameObject* CreateFromTemplate(TemplateId id, const glm::vec3& position,
                                             platform::Transform* parent);

    static void Describe(platform::TypeBuilder<TemplateCreator>& t) {
        t.Field("TemplateItems", &TemplateCreator::TemplateItems);
    }

private:
    const platform::Prefab* Find(TemplateId id) const;
};

}  // namespace Zanfor
