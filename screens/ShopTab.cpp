/*
 * Hands its product kind first to the button and then to the panel, which looks up the kind's
 * products for itself; a missing button or panel is skipped.
 */
#include "screens/ShopTab.h"

#include "screens/ShopTabPanel.h"
#include "screens/TabButton.h"
#include "screens/TabbedUIPanel.h"

namespace Zanfor::UI {

ShopTab::ShopTab(TabbedUIPanel* owner, TabButton* b, TabPanel* p, std::string kind)
    : UITab(owner, b, p), productType(std::move(kind)) {}

void ShopTab::Init() {
    Shop::ShopManager& shop = Shop::ShopManager::Instance();
    // On null, products keeps what it held.
    if (const auto* list = shop.ProductsOf(productType)) products = *list;
    if (TabButton* b = Button()) b->Init(productType, shop.GetCategoryIcon(productType));
    if (auto* p = dynamic_cast<ShopTabPanel*>(Panel())) p->Init(productType);
    ListenToButton();
}

void ShopTab::Rebuild() {
    if (TabPanel* p = Panel()) p->Rebuild();
}

}  // namespace Zanfor::UI
