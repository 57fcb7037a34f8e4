/*
 * Connects three buttons of a demo scene to the two shop panels and the shop manager. Start
 * prepares both panels once, and the click handlers then only activate a panel or unlock products.
 */
#include "screens/ProductShopDemo.h"

#include "economy/ShopManager.h"

MAKIRUN_COMPONENT(Zanfor::Example::ProductShopDemo, "ProductShopDemo")

namespace Zanfor::Example {

// unlockButton is the only field not marked Required, so a scene can leave it out.
void ProductShopDemo::Describe(engine::TypeBuilder<ProductShopDemo>& t) {
    t.Field("shopPanel", &ProductShopDemo::shopPanel)
        .Required()
        .Field("tabbedShopPanel", &ProductShopDemo::tabbedShopPanel)
        .Required()
        .Field("shopOpenButton", &ProductShopDemo::shopOpenButton)
        .Required()
        .Field("tabbedShopOpenButton", &ProductShopDemo::tabbedShopOpenButton)
        .Required()
        .Field("unlockButton", &ProductShopDemo::unlockButton);
}

void ProductShopDemo::Start() {
    // The scene lists its managers first: their start-up (the shop's set-up, the balance) has
    // run by the time this first frame of the demo comes.
    if (UI::ShopPanel* p = shopPanel.Get()) p->Init();
    // Both panels are initialised before the buttons get their listeners, so a press cannot
    // activate a panel that has not been set up.
    if (UI::TabbedShopPanel* p = tabbedShopPanel.Get()) p->Init();
    if (engine::Button* b = shopOpenButton.Get())
        b->onClick.Add(this, &ProductShopDemo::OnShopOpenButtonClicked);
    if (engine::Button* b = tabbedShopOpenButton.Get())
        b->onClick.Add(this, &ProductShopDemo::OnTabbedShopOpenButtonClicked);
    if (engine::Button* b = unlockButton.Get())
        b->onClick.Add(this, &ProductShopDemo::OnUnlockButtonClicked);
}

void ProductShopDemo::OnShopOpenButtonClicked() {
    if (UI::ShopPanel* p = shopPanel.Get()) p->Activate();
}

void ProductShopDemo::OnTabbedShopOpenButtonClicked() {
    if (UI::TabbedShopPanel* p = tabbedShopPanel.Get()) p->Activate();
}

// Products already unlocked are skipped, so a second press unlocks nothing unless something has
// been locked in between.
void ProductShopDemo::OnUnlockButtonClicked() {
    Shop::ShopManager& shop = Shop::ShopManager::Instance();
    for (const Shop::ProductRef& p : shop.ProductList())
        if (p->IsLocked()) shop.UnlockProduct(p);
}

}  // namespace Zanfor::Example
