/*
 * Runs the one-list product shop, from making the cards to fading the panel in and out.
 * Initialisation subscribes to the shop's lock events and the currency manager's balance event,
 * then builds one card per product through MakeProductButton. From then on those events lead to
 * RebuildProductButtons, which walks the stored card references and refreshes them in place. The
 * two fade tweens share one canvas group, so opening and hiding both kill them.
 */
#include "screens/ShopPanel.h"

#include <fmt/format.h>

#include "economy/CurrencyManager.h"
#include "engine/app/Debug.h"
#include "engine/content/ContentLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "screens/TabButton.h"

MAKIRUN_COMPONENT(Zanfor::UI::ShopPanel, "ShopPanel")

namespace Zanfor::UI {

void ShopPanel::Describe(engine::TypeBuilder<ShopPanel>& t) {
    DescribeBase(t);
    // The container and the card list are left without Required() because CreateProductButtons
    // makes a container when none is set and fills the list itself.
    t.Field("exitButton", &ShopPanel::exitButton)
        .Required()
        .Field("balanceText", &ShopPanel::balanceText)
        .Required()
        .Field("canvasGroup", &ShopPanel::canvasGroup)
        .Required()
        .Field("productContainer", &ShopPanel::productContainer)
        .Field("productButtonTemplate", &ShopPanel::productButtonTemplate)
        .Required()
        .Field("productButtonList", &ShopPanel::productButtonList);
}

// Needs a non-null product, since its name is read before anything is checked. The name goes after
// the template's own in brackets, so a template called "Card" and a product called "Gold" give
// "Card (Gold)".
ProductButton* MakeProductButton(const engine::Prefab& productTemplate,
                                 engine::Transform& container, Shop::ProductRef product,
                                 const engine::GameObject& owner) {
    engine::GameObject& go = engine::Instantiate(productTemplate, &container);
    go.name = fmt::format("{} ({})", go.name, product->name);
    auto* card = go.GetComponent<ProductButton>();
    if (!card) {
        engine::Debug::LogError(
            fmt::format("screens: {}: the product button template \"{}\" has no ProductButton on "
                        "its root; the product is not shown",
                        owner.Path(), productTemplate.name));
        // The copy is already in the container by now, so it has to be destroyed or it would stay
        // there as a card without a product.
        engine::Destroy(go);
        return nullptr;
    }
    // The product is handed over last, because the move leaves this function's own reference
    // empty.
    card->Init(std::move(product));
    return card;
}

void ShopPanel::OnInit() {
    // The flag is read here and again below and set only at the end of the second block, so a
    // repeated initialisation adds no second handler and one click or event is handled once.
    if (engine::Button* b = exitButton.Get(); b && !listening_)
        b->onClick.Add(this, &ShopPanel::OnExitButtonClicked);
    if (!listening_) {
        Shop::ShopManager& shop = Shop::ShopManager::Instance();
        shop.ProductUnlocked.Add(this, &ShopPanel::OnProductUnlocked);
        shop.ProductLocked.Add(this, &ShopPanel::OnProductLocked);
        CurrencyManager::Instance().BalanceChanged.Add(this, &ShopPanel::OnBalanceChanged);
        listening_ = true;
    }
    CreateProductButtons();
}

// An empty shop returns before the list is cleared and before a container is made. With products
// but no template, the container is made and the list stays empty. A product whose card could not
// be made is skipped, so positions in productButtonList need not match positions in the shop's
// list.
void ShopPanel::CreateProductButtons() {
    const std::vector<Shop::ProductRef> products = Shop::ShopManager::Instance().ProductList();
    if (products.empty()) return;
    productButtonList.clear();
    engine::Transform* container = productContainer.Get();
    if (!container) {
        engine::GameObject& made = engine::CreateGameObject("Products");
        made.AddComponent<engine::RectTransform>();
        made.transform().SetParent(&transform(), false);
        container = &made.transform();
        // Stored in the field so that a later call finds this container and does not make another.
        productContainer = container;
    }
    if (!productButtonTemplate) return;
    for (const Shop::ProductRef& p : products)
        if (ProductButton* card =
                MakeProductButton(*productButtonTemplate, *container, p, gameObject()))
            productButtonList.emplace_back(card);
}

// Starts from alpha 0 and fades to 1 in half a second. A fade-out still under way must be killed
// first, or it would pull the same alpha back towards 0 and hide the panel at its end. The balance
// is read from the manager here because the event only reports later changes.
void ShopPanel::OnActivate() {
    if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = 0.0f;
    canvasGroupFadeInTween.Kill();
    canvasGroupFadeOutTween.Kill();
    if (engine::CanvasGroup* g = canvasGroup.Get())
        canvasGroupFadeInTween = engine::tween::Fade(*g, 1.0f, 0.5f);
    SetBalanceText(CurrencyManager::Instance().Balance());
}

void ShopPanel::OnDeactivate() {
    canvasGroupFadeInTween.Kill();
    canvasGroupFadeOutTween.Kill();
}

// Hides at once when there is no canvas group to fade. Otherwise a second click during the fade
// replaces the running tween with a new half-second one, so Deactivate runs from the latest
// click's fade.
void ShopPanel::OnExitButtonClicked() {
    engine::CanvasGroup* g = canvasGroup.Get();
    if (!g) {
        Deactivate();
        return;
    }
    canvasGroupFadeOutTween.Kill();
    // The callback holds a bare pointer to the panel, so the tween must not outlive it.
    canvasGroupFadeOutTween =
        engine::tween::Fade(*g, 0.0f, 0.5f).OnComplete([this] { Deactivate(); });
}

void ShopPanel::SetBalanceText(int32_t balance) {
    if (engine::Text* t = balanceText.Get()) t->text = Trimmed(fmt::format("{}", balance));
}

// References whose card no longer exists give null and are passed over.
void ShopPanel::RebuildProductButtons() {
    for (auto& ref : productButtonList)
        if (ProductButton* b = ref.Get()) b->Rebuild();
}

void ShopPanel::OnBalanceChanged(int32_t balance) {
    RebuildProductButtons();
    SetBalanceText(balance);
}

void ShopPanel::OnProductUnlocked(Shop::ProductRef) {
    RebuildProductButtons();
}

void ShopPanel::OnProductLocked(Shop::ProductRef) {
    RebuildProductButtons();
}

}  // namespace Zanfor::UI
