/*
 * Binds one shop product to the widgets of a card. Init fills the card and subscribes to the
 * product, whose events then refresh the parts they affect, while a press goes to the shop
 * manager. Whether the button can be pressed is decided in two steps, first by the lock and then
 * by CanPurchase, so SetLocked must run before SetInteractable.
 */
#include "screens/ProductButton.h"

#include <fmt/format.h>

#include "economy/CurrencyManager.h"
#include "economy/ShopManager.h"
#include "screens/TabButton.h"

MAKIRUN_COMPONENT(Zanfor::UI::ProductButton, "ProductButton")

namespace Zanfor::UI {

void ProductButton::Describe(engine::TypeBuilder<ProductButton>& t) {
    t.Field("button", &ProductButton::button)
        .Required()
        .Field("iconImage", &ProductButton::iconImage)
        .Field("lockedImage", &ProductButton::lockedImage)
        .Field("currencyIconImage", &ProductButton::currencyIconImage)
        .Field("backgroundImage", &ProductButton::backgroundImage);
    t.Field("titleText", &ProductButton::titleText)
        .Required()
        .Field("descriptionText", &ProductButton::descriptionText)
        .Field("priceText", &ProductButton::priceText)
        .Required();
    t.Field("lockedSprite", &ProductButton::lockedSprite)
        .Field("unlockedSprite", &ProductButton::unlockedSprite)
        .Field("lockIndicator", &ProductButton::lockIndicator)
        .Field("product", &ProductButton::product);
    t.DumpOnly("interactable", [](const ProductButton& b) {
        const engine::Button* btn = b.button.Get();
        return btn && btn->interactable;
    });
}

// Can be called again to show another product. Null stops the following and leaves the widgets as
// they were.
void ProductButton::Init(std::shared_ptr<Shop::Product> shown) {
    // Must run before product is replaced, since the tokens belong to the old product's events.
    StopFollowing();
    product = std::move(shown);
    if (!product) return;
    // The tokens are kept so that StopFollowing can remove exactly these two listeners.
    unlockedToken_ =
        product->Unlocked.Add(this, std::function<void()>([this] { OnProductUnlocked(); }));
    priceToken_ = product->PriceUpdated.Add(
        this, std::function<void(int32_t)>([this](int32_t p) { OnProductPriceUpdated(p); }));
    // The click listener stays on the button across calls, so it is added once; a second one would
    // try to buy twice for one press.
    if (engine::Button* b = button.Get(); b && !clickListening_) {
        b->onClick.Add(this, &ProductButton::OnClicked);
        clickListening_ = true;
    }
    SetTitle(product->Title());
    SetDescription(product->Description());
    SetPrice(product->Price());
    SetLocked(product->IsLocked());
    SetIcon(product->Icon());
    SetCurrencyIcon(CurrencyManager::Instance().GetCurrencyIcon(product->CurrencyType()));
    SetInteractable(Shop::ShopManager::Instance().CanPurchase(*product));
}

void ProductButton::SetTitle(const std::string& title) {
    if (engine::Text* t = titleText.Get()) t->text = Trimmed(title);
}

void ProductButton::SetDescription(const std::string& description) {
    if (engine::Text* t = descriptionText.Get()) t->text = Trimmed(description);
}

void ProductButton::SetPrice(int32_t price) {
    if (engine::Text* t = priceText.Get()) t->text = fmt::format("{}", price);
}

// Sets interactable from the lock alone. For an unlocked product that cannot be bought, this turns
// the button on and the SetInteractable(false) that follows turns it off again.
void ProductButton::SetLocked(bool status) {
    if (engine::GameObject* g = lockIndicator.Get()) g->SetActive(status);
    if (engine::Image* i = lockedImage.Get()) i->sprite = status ? lockedSprite : unlockedSprite;
    if (engine::Button* b = button.Get()) b->interactable = !status;
}

void ProductButton::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* i = iconImage.Get()) i->sprite = std::move(sprite);
}

void ProductButton::SetCurrencyIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* i = currencyIconImage.Get()) i->sprite = std::move(sprite);
}

void ProductButton::SetInteractable(bool status) {
    // A locked product's card stays closed whatever the balance.
    if (!product || product->IsLocked()) return;
    if (engine::Button* b = button.Get()) b->interactable = status;
}

// Refreshes only what can change for the same product: price, lock and whether it can be bought.
// Title, description and icons stay as Init set them.
void ProductButton::Rebuild() {
    if (!product) return;
    SetPrice(product->Price());
    SetLocked(product->IsLocked());
    SetInteractable(Shop::ShopManager::Instance().CanPurchase(*product));
}

void ProductButton::OnProductUnlocked() {
    Rebuild();
}

// A new price can move the product into or out of reach, so the button is decided again along with
// the label.
void ProductButton::OnProductPriceUpdated(int32_t price) {
    SetPrice(price);
    if (product) SetInteractable(Shop::ShopManager::Instance().CanPurchase(*product));
}

// The outcome is not read here; an unlock or price change reaches the card through the product's
// events.
void ProductButton::OnClicked() {
    if (product) Shop::ShopManager::Instance().TryPurchase(product);
}

// Zeroing the tokens, where 0 means not subscribed, lets a second call remove nothing. The product
// itself stays set.
void ProductButton::StopFollowing() {
    if (!product) return;
    if (unlockedToken_) product->Unlocked.Remove(unlockedToken_);
    if (priceToken_) product->PriceUpdated.Remove(priceToken_);
    unlockedToken_ = priceToken_ = 0;
}

// The product is shared and can outlive the card, and its listeners capture this, so they must be
// removed before the card goes.
void ProductButton::OnDestroy() {
    StopFollowing();
}

}  // namespace Zanfor::UI
