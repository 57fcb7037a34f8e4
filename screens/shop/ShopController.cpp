/*
 * Switches the shop's tabs by showing one entry in each of three parallel lists and hiding the
 * others. Its own tabs list sets how many entries are handled; the item panels and platform models
 * come from SushiShopManager. The open tab is not stored but read back from the active highlights.
 * Init fills the static Instance.
 */
#include "screens/shop/ShopController.h"

#include "engine/time/Engine.h"
#include "screens/shop/SushiShopManager.h"

MAKIRUN_COMPONENT(Zanfor::ShopController, "ShopController")
MAKIRUN_STATIC_FIELD("ShopController.Instance", Zanfor::ShopController::Instance)
[[maybe_unused]] static const bool makirun_shop_controller_reset =
    (engine::Engine::AddResetHook(+[] { Zanfor::ShopController::Instance = nullptr; }), true);

namespace Zanfor {

void ShopController::Describe(engine::TypeBuilder<ShopController>& t) {
    t.Field("tabs", &ShopController::tabs).Required();
    t.DumpOnly("openTab", [](const ShopController& c) { return c.OpenTabIndex(); });
    t.Method("CloseAllTabs", &ShopController::CloseAllTabs);
}

void ShopController::Init() {
    Instance = this;
}

void ShopController::OpenTab(int32_t id) {
    const SushiShopManager& shop = SushiShopManager::Instance();
    auto show = [](const std::vector<engine::Ref<engine::GameObject>>& list, size_t i, bool on) {
        // The lists may differ in length: with three tabs and two panels, tab 2 shows its
        // highlight and no panel.
        if (i < list.size())
            if (engine::GameObject* go = list[i].Get()) go->SetActive(on);
    };
    for (size_t i = 0; i < tabs.size(); ++i) {
        const bool open = static_cast<int32_t>(i) == id;
        show(tabs, i, open);
        show(shop.itemPanels, i, open);
        show(shop.platformParents, i, open);
    }
}

void ShopController::CloseAllTabs() {
    // No index equals -1, so each tab is hidden.
    OpenTab(-1);
}

int32_t ShopController::OpenTabIndex() const {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] && tabs[i]->activeSelf()) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace Zanfor
