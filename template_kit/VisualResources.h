// VisualResources: a registry of icon sets for player characters (alive and knocked-out
// pictures, a price and a speed factor each), for screens that show a roster. The last one
// created is the one `Instance` answers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Sprite.h"

namespace Zanfor {

struct SimpleVisual {
    std::shared_ptr<platform::Sprite> CurrentSprite;
    std::shared_ptr<platform::Sprite> CurrentDeadSprite;
    int32_t Price = 0;
    int32_t SpeedFactor = 0;

    static void Describe(platform::TypeBuilder<SimpleVisual>& t) {
        t.Field("CurrentSprite", &SimpleVisual::CurrentSprite)
            .Field("CurrentDeadSprite", &SimpleVisual::CurrentDeadSprite)
            .Field("Price", &SimpleVisual::Price)
            .Field("SpeedFactor", &SimpleVisual::SpeedFactor);
    }
};

class VisualResources : public platform::Component {
public:
    static inline platform::Ref<VisualResources> Instance;
    std::vector<SimpleVisual> PlayerIcons;

    void Awake() override { Instance = this; }

    static void Describe(platform::TypeBuilder<VisualResources>& t) {
        t.Field("PlayerIcons", &VisualResources::PlayerIcons);
    }
};

}  // namespace Zanfor
