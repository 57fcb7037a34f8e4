/*
 * Awake finds the button and records its scale, and every enabling then tweens the button to that
 * recorded scale. Awake has to come first, since until then rest_ holds only its default of 1.
 */
#include "screens/UIButton.h"

#include "engine/app/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::UIButton, "UIButton")

namespace Zanfor {

void UIButton::Describe(engine::TypeBuilder<UIButton>& t) {
    t.Field("easeType", &UIButton::easeType).Field("currentButton", &UIButton::currentButton);
}

void UIButton::Awake() {
    engine::Transform* child = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    // This replaces whatever the scene stored in currentButton, so the first child alone decides
    // which button is animated.
    currentButton = child ? child->gameObject().GetComponent<engine::Button>() : nullptr;
    if (!currentButton)
        engine::Debug::LogWarning(
            "screens: " + gameObject().Path() +
            ": UIButton: the first child carries no button; nothing to animate");
    if (engine::Button* b = currentButton.Get()) rest_ = b->transform().localScale();
    ResetScale();
}

void UIButton::OnEnable() {
    PlayScaleAnimation();
}

void UIButton::PlayScaleAnimation() {
    // The tween starts from the scale the button has now: one left at 0.8 of its size visibly
    // grows, while one already at rest_ shows no movement.
    if (engine::Button* b = currentButton.Get())
        engine::tween::Scale(b->transform(), rest_, 0.6f).SetEase(easeType);
}

void UIButton::ResetScale() {
    if (engine::Button* b = currentButton.Get()) b->transform().SetLocalScale(rest_);
}

}  // namespace Zanfor
