// ShopTabButton: a button of the cosmetic shop's tab row. A tap opens its tab (by number: 0
// hands, 1 sushi sets, 2 boards) with the same click and light haptic as the menu's buttons.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace Zanfor {

class ShopTabButton : public engine::Component {
public:
    int32_t tab = 0;
    engine::Ref<engine::Button> button;

    void Awake() override;
    void OnClicked();

    static void Describe(engine::TypeBuilder<ShopTabButton>& t);
};

}  // namespace Zanfor
