/*
 * Fills one shop tab with the cards of a single product kind. The kind is stored first, then
 * initialisation looks up that kind's products and builds their cards with the MakeProductButton
 * helper shared with the flat shop. The panel subscribes to no shop or balance events itself, so
 * its cards are refreshed when it is activated or when its owner calls Rebuild.
 */
#include "screens/ShopTabPanel.h"

#include "economy/ShopManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/ShopPanel.h"

MAKIRUN_COMPONENT(Zanfor::UI::ShopTabPanel, "ShopTabPanel")

namespace Zanfor::UI {

void ShopTabPanel::Describe(engine::TypeBuilder<ShopTabPanel>& t) {
    DescribeBase(t);
    t.Field("productContainer", &ShopTabPanel::productContainer)
        .Field("productButtonTemplate", &ShopTabPanel::productButtonTemplate)
        .Required()
        .Field("productButtonList", &ShopTabPanel::productButtonList)
        .Field("productType", &ShopTabPanel::productType);
}

// The kind has to be in place before OnInit runs, because CreateProductButtons uses it to choose
// the products.
void ShopTabPanel::Init(const std::string& kind) {
    productType = kind;
    UIPanel::Init();
}

void ShopTabPanel::OnInit() {
    TabPanel::OnInit();
    CreateProductButtons();
}

// A shop with no products at all leaves the panel untouched. If the shop has products but none
// listed under this kind, the old references are dropped and a container is made, but no cards
// follow.
void ShopTabPanel::CreateProductButtons() {
    Shop::ShopManager& shop = Shop::ShopManager::Instance();
    if (shop.ProductList().empty()) return;
    productButtonList.clear();
    if (!productContainer) CreateProductContainer();
    const std::vector<Shop::ProductRef>* products = shop.ProductsOf(productType);
    if (!products || !productButtonTemplate) return;
    for (const Shop::ProductRef& p : *products)
        if (ProductButton* card =
                MakeProductButton(*productButtonTemplate, *productContainer.Get(), p, gameObject()))
            productButtonList.emplace_back(card);
}

// The anchors span the parent from corner to corner and the size adds nothing to that, so the
// container covers the whole panel. The grid keeps 20 units between cards both ways.
void ShopTabPanel::CreateProductContainer() {
    engine::GameObject& made = engine::CreateGameObject("Products");
    auto& rt = made.AddComponent<engine::RectTransform>();
    made.transform().SetParent(&transform(), false);
    rt.anchorMin = glm::vec2(0.0f);
    rt.anchorMax = glm::vec2(1.0f);
    rt.sizeDelta = glm::vec2(0.0f);
    made.AddComponent<engine::GridLayoutGroup>().spacing = glm::vec2(20.0f, 20.0f);
    productContainer = &made.transform();
}

void ShopTabPanel::OnActivate() {
    TabPanel::OnActivate();
    // Locks or balance may have changed while another tab was shown, so the cards are brought up
    // to date on each opening.
    Rebuild();
}

void ShopTabPanel::Rebuild() {
    for (auto& ref : productButtonList)
        if (ProductButton* b = ref.Get()) b->Rebuild();
}

}  // namespace Zanfor::UI
