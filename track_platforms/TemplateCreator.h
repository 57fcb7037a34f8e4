// TemplateCreator: a small registry from a template identifier to a template, for code that
// wants "the player" or "an enemy" without holding the prefab itself. The last one created is
// the one `Instance` answers. An identifier no item has builds nothing (nullptr).
#pragma once

#include <memory>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/content/Prefab.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Zanfor {

enum class TemplateId { player = 0, enemy = 1 };

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::TemplateId, player, enemy)

namespace Zanfor {

struct TemplateItem {
    TemplateId Id = TemplateId::player;
    std::shared_ptr<engine::Prefab> Template;

    static void Describe(engine::TypeBuilder<TemplateItem>& t) {
        t.Field("Id", &TemplateItem::Id).Field("Template", &TemplateItem::Template);
    }
};

class TemplateCreator : public engine::Component {
public:
    static inline engine::Ref<TemplateCreator> Instance;
    std::vector<TemplateItem> TemplateItems;

    void Awake() override { Instance = this; }

    // At the template's own authored position.
    engine::GameObject* CreateFromTemplate(TemplateId id);
    engine::GameObject* CreateFromTemplate(TemplateId id, const glm::vec3& position,
                                             engine::Transform* parent);

    static void Describe(engine::TypeBuilder<TemplateCreator>& t) {
        t.Field("TemplateItems", &TemplateCreator::TemplateItems);
    }

private:
    const engine::Prefab* Find(TemplateId id) const;
};

}  // namespace Zanfor
