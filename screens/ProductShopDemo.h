// ProductShopDemo: drives the product shop's demo scene. Once the game manager's start-up has
// set the shop up, it builds both shop panels and opens them from two buttons; a third button
// unlocks every locked product, so that a card's lock can be seen to open.
#pragma once

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "screens/ShopPanel.h"
#include "screens/TabbedShopPanel.h"

namespace Zanfor::Example {

class ProductShopDemo : public engine::Component {
public:
    engine::Ref<UI::ShopPanel> shopPanel;
    engine::Ref<UI::TabbedShopPanel> tabbedShopPanel;
    engine::Ref<engine::Button> shopOpenButton, tabbedShopOpenButton, unlockButton;

    void Start() override;
    void OnShopOpenButtonClicked();
    void OnTabbedShopOpenButtonClicked();
    void OnUnlockButtonClicked();

    static void Describe(engine::TypeBuilder<ProductShopDemo>& t);
};

}  // namespace Zanfor::Example
