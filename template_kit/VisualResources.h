// VisualResources: a registry of icon sets for player characters (alive and knocked-out
// pictures, a price and a speed factor each), for screens that show a roster. The last one
// created is the one `Instance` answers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace Zanfor {

struct SimpleVisual {
    std::shared_ptr<engine::Sprite> CurrentSprite;
    std::shared_ptr<engine::Sprite> CurrentDeadSprite;
    int32_t Price = 0;
    int32_t SpeedFactor = 0;

    static void Describe(engine::TypeBuilder<SimpleVisual>& t) {
        t.Field("CurrentSprite", &SimpleVisual::CurrentSprite)
            .Field("CurrentDeadSprite", &SimpleVisual::CurrentDeadSprite)
            .Field("Price", &SimpleVisual::Price)
            .Field("SpeedFactor", &SimpleVisual::SpeedFactor);
    }
};

class VisualResources : public engine::Component {
public:
    static inline engine::Ref<VisualResources> Instance;
    std::vector<SimpleVisual> PlayerIcons;

    void Awake() override { Instance = this; }

    static void Describe(engine::TypeBuilder<VisualResources>& t) {
        t.Field("PlayerIcons", &VisualResources::PlayerIcons);
    }
};

}  // namespace Zanfor
