// ShopPanel: the product shop as one flat list, a card per product in the shop's list order,
// with the balance and an exit button. The cards are made once, when the panel is initialised;
// every balance change, lock and unlock refreshes them all. Opening fades the panel in; the exit
// button fades it out and hides it once the fade has ended.
#pragma once

#include <memory>
#include <vector>

#include "economy/ShopManager.h"
#include "platform/content/Prefab.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "screens/ProductButton.h"
#include "screens/UIPanel.h"

namespace Zanfor::UI {

class ShopPanel : public UIPanel {
public:
    platform::Ref<platform::Button> exitButton;
    platform::Ref<platform::Text> balanceText;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::Transform> productContainer;
    std::shared_ptr<platform::Prefab> productButtonTemplate;
    std::vector<platform::Ref<ProductButton>> productButtonList;
    platform::Tween canvasGroupFadeInTween;
    platform::Tween canvasGroupFadeOutTween;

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

    void RequiredReferences(std::vector<RequiredReference>& out) const override;

    static void Describe(platform::TypeBuilder<ShopPanel>& t);

private:
    bool listening_ = false;
};

// Makes a card from the template under `container` for `product`; null (with one log line)
// when the template carries no ProductButton. Shared by both shop panels.
ProductButton* MakeProductButton(const platform::Prefab& productTemplate,
                                 platform::Transform& container, Shop::ProductRef product,
                                 const platform::GameObject& owner);

}  // namespace Zanfor::UI
