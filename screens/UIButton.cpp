#include "screens/UIButton.h"

#include "platform/app/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::UIButton, "UIButton")

namespace Zanfor {

void UIButton::Describe(platform::TypeBuilder<UIButton>& t) {
    t.Field("easeType", &UIButton::easeType).Field("currentButton", &UIButton::currentButton);
}

void UIButton::Awake() {
    platform::Transform* child = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    currentButton = child ? child->gameObject().GetComponent<platform::Button>() : nullptr;
    if (!currentButton)
        platform::Debug::LogWarning(
            "screens: " + gameObject().Path() +
            ": UIButton: the first child carries no button; nothing to animate");
    if (platform::Button* b = currentButton.Get()) rest_ = b->transform().localScale();
    ResetScale();
}

void UIButton::OnEnable() {
    PlayScaleAnimation();
}

void UIButton::PlayScaleAnimation() {
    if (platform::Button* b = currentButton.Get())
        platform::tween::Scale(b->transform(), rest_, 0.6f).SetEase(easeType);
}

void UIButton::ResetScale() {
    if (platform::Button* b = currentButton.Get()) b->transform().SetLocalScale(rest_);
}

}  // namespace Zanfor
