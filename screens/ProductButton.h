// ProductButton: one product of the product shop as a card: icon, title, description, price
// with its currency's icon, and the lock. A press tries to buy the product. The card follows its
// product's own unlock and price changes; the panel that holds it asks for a Rebuild when the
// balance or a lock changes, so that the card can be pressed exactly when the product can be
// bought.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/Product.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zanfor::UI {

class ProductButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> iconImage, lockedImage, currencyIconImage, backgroundImage;
    engine::Ref<engine::Text> titleText, descriptionText, priceText;
    std::shared_ptr<engine::Sprite> lockedSprite, unlockedSprite;
    engine::Ref<engine::GameObject> lockIndicator;
    std::shared_ptr<Shop::Product> product;

    void Init(std::shared_ptr<Shop::Product> shown);
    void SetTitle(const std::string& title);
    void SetDescription(const std::string& description);
    void SetPrice(int32_t price);
    void SetLocked(bool status);
    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    void SetCurrencyIcon(std::shared_ptr<engine::Sprite> sprite);
    void SetInteractable(bool status);
    void Rebuild();
    void OnProductUnlocked();
    void OnProductPriceUpdated(int32_t price);
    void OnClicked();
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ProductButton>& t);

private:
    void StopFollowing();
    uint64_t unlockedToken_ = 0, priceToken_ = 0;
    bool clickListening_ = false;
};

}  // namespace Zanfor::UI
