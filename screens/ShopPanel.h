// ShopPanel: the product shop as one flat list, a card per product in the shop's list order,
// with the balance and an exit button. The cards are made once, when the panel is initialised;
// every balance change, lock and unlock refreshes them all. Opening fades the panel in; the exit
// button fades it out and hides it once the fade has ended.
#pragma once

#include <memory>
#include <vector>

#include "economy/ShopManager.h"
#include "engine/content/Prefab.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/ProductButton.h"
#include "screens/UIPanel.h"

namespace Zanfor::UI {

class ShopPanel : public UIPanel {
public:
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Text> balanceText;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Transform> productContainer;
    std::shared_ptr<engine::Prefab> productButtonTemplate;
    std::vector<engine::Ref<ProductButton>> productButtonList;
    engine::Tween canvasGroupFadeInTween;
    engine::Tween canvasGroupFadeOutTween;

    void OnInit() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void CreateProductButtons();
    void OnExitButtonClicked();
    void SetBalanceText(int32_t balance);
    void RebuildProductButtons();
    void OnBalanceChanged(int32_t balance);
    void OnProductUnlocked(Shop::ProductRef product);
    void OnProductLocked(Shop::ProductRef product);

    static void Describe(engine::TypeBuilder<ShopPanel>& t);

private:
    bool listening_ = false;
};

// Makes a card from the template under `container` for `product`; null (with one log line)
// when the template carries no ProductButton. Shared by both shop panels.
ProductButton* MakeProductButton(const engine::Prefab& productTemplate,
                                 engine::Transform& container, Shop::ProductRef product,
                                 const engine::GameObject& owner);

}  // namespace Zanfor::UI
