/*
 * Passes a tap on its button to a ShopController as a tab number, after giving the click feedback.
 */
#include "screens/shop/ShopTabButton.h"

#include "run/RunContext.h"
#include "screens/shop/ShopController.h"

MAKIRUN_COMPONENT(Zanfor::ShopTabButton, "ShopTabButton")

namespace Zanfor {

void ShopTabButton::Describe(engine::TypeBuilder<ShopTabButton>& t) {
    t.Field("tab", &ShopTabButton::tab).Field("button", &ShopTabButton::button).Required();
}

void ShopTabButton::Awake() {
    if (engine::Button* b = button.Get()) b->onClick.Add(this, &ShopTabButton::OnClicked);
}

void ShopTabButton::OnClicked() {
    RunContext::Sound(AudioItemType::ButtonEnter);
    RunContext::Haptic(HapticType::ImpactLight);
    // The controller this tab belongs to, else the one the game knows.
    ShopController* shop = GetComponentInParent<ShopController>();
    // The parent is preferred so that a tab works the shop it sits in, whichever controller
    // Instance holds.
    if (!shop) shop = ShopController::Instance.Get();
    // With no controller from either source the tap gives its feedback and opens nothing.
    if (shop) shop->OpenTab(tab);
}

}  // namespace Zanfor
