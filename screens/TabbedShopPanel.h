// TabbedShopPanel: the product shop with a tab per product kind (Currency, then Skin), page
// indicators under the tabs, the balance and an exit button. Only the tab that is shown follows
// the balance and the locks; another tab catches up when it is opened. Opening fades the panel
// in and keeps the tab the player left it on.
//
// Without a shop or a currency manager in the scene the panel only wires its exit button; a
// shop that is off has no categories, and the panel then has no tabs.
#pragma once

#include <memory>
#include <vector>

#include "economy/ShopManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/TabbedUIPanel.h"

namespace Zanfor::UI {

class ShopTab;

class TabbedShopPanel : public TabbedUIPanel {
public:
    engine::Ref<engine::Text> balanceText;
    std::vector<engine::Ref<engine::Image>> pageIndexIndicatorImages;
    std::shared_ptr<engine::Sprite> activeIndicatorSprite, inactiveIndicatorSprite;

    void OnInit() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void CreateTabs(int count) override;
    void SetSelectedTab(int index) override;
    void SetBalanceText(int32_t balance);
    void OnBalanceChanged(int32_t balance);
    void OnProductLocked(Shop::ProductRef product);
    void OnProductUnlocked(Shop::ProductRef product);

    static void Describe(engine::TypeBuilder<TabbedShopPanel>& t);

private:
    void RebuildSelectedTab();
    bool exitWired_ = false;
    bool listening_ = false;
};

}  // namespace Zanfor::UI
