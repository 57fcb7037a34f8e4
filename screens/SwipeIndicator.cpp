#include "screens/SwipeIndicator.h"

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTweens.h"
#include "screens/GameUI.h"
#include "screens/UIManager.h"

MAKIRUN_COMPONENT(Zanfor::SwipeIndicator, "SwipeIndicator")

namespace Zanfor {

namespace {
float ScaleFactor() {
    if (auto* hud = dynamic_cast<GameUI*>(UIManager::Instance().GameUI.Get()))
        if (hud->ScaleFactor() > 0.0f) return hud->ScaleFactor();
    return 1.0f;
}
}  // namespace

void SwipeIndicator::Describe(platform::TypeBuilder<SwipeIndicator>& t) {
    t.Field("indicatorImage", &SwipeIndicator::indicatorImage)
        .DumpOnly("swipeTweenActive",
                  [](const SwipeIndicator& s) { return s.swipeTween.IsActive(); });
}

void SwipeIndicator::SetActive(bool status) {
    gameObject().SetActive(status);
    swipeTween.Kill();
}

void SwipeIndicator::PlaySwipeAnimation() {
    platform::RectTransform* hand = indicatorImage.Get();
    if (!hand) return;
    const float s = ScaleFactor();
    // The screen's middle as the HUD sees it: a landscape window's portrait frame.
    const int width = static_cast<int>(platform::Canvas::ScreenFrameOf(hand->gameObject()).width);
    const float h = static_cast<float>(width / 2);
    hand->anchoredPosition = {h / s, 200.0f};
    swipeTween = platform::tween::AnchorPos3D(*hand, {(h + 200.0f) / s, 200.0f, 0.0f}, 0.5f)
                     .SetEase(platform::Ease::InOutSine)
                     .OnComplete([this, h, s] {
                         platform::RectTransform* r = indicatorImage.Get();
                         if (!r) return;
                         swipeTween = platform::tween::AnchorPos3D(
                                          *r, {(h - 200.0f) / s, 200.0f, 0.0f}, 1.0f)
                                          .SetEase(platform::Ease::InOutSine)
                                          .SetLoops(-1, platform::LoopType::Yoyo);
                     });
}

void SwipeIndicator::DisplayByScreenPosition(glm::vec3 from, glm::vec3 to, float duration,
                                             platform::LoopType loopType, platform::Ease ease) {
    platform::RectTransform* hand = indicatorImage.Get();
    if (!hand) return;
    const float s = ScaleFactor();
    // Screen pixels, from the left of the frame the hand is anchored in.
    const float left = platform::Canvas::ScreenFrameOf(hand->gameObject()).x;
    from.x -= left;
    to.x -= left;
    hand->anchoredPosition = {from.x / s, from.y / s};
    swipeTween =
        platform::tween::AnchorPos3D(*hand, to / s, duration).SetEase(ease).SetLoops(-1, loopType);
}

void SwipeIndicator::DisplayByWorldPosition(glm::vec3 from, glm::vec3 to, float duration,
                                            platform::LoopType loopType, platform::Ease ease) {
    platform::Camera* cam = platform::Camera::main();
    if (!cam) {
        auto all = platform::Camera::allCameras();
        cam = all.empty() ? platform::FindObjectOfType<platform::Camera>() : all.front();
    }
    if (!cam) return;
    DisplayByScreenPosition(cam->WorldToScreenPoint(from), cam->WorldToScreenPoint(to), duration,
                            loopType, ease);
}

}  // namespace Zanfor
