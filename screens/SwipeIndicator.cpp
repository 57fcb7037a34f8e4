/*
 * Moves the hand image along a looping path, given as a fixed sweep, as two screen points or as
 * two world points. World points are projected by a camera and passed on to the screen version,
 * which turns pixels into layout units. The running motion is kept in swipeTween, and SetActive
 * kills it.
 */
#include "screens/SwipeIndicator.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "screens/GameUI.h"
#include "screens/UIManager.h"

MAKIRUN_COMPONENT(Zanfor::SwipeIndicator, "SwipeIndicator")

namespace Zanfor {

namespace {
// Falls back to 1 when there is no HUD or its factor is not above zero, so callers can divide by
// the result.
float ScaleFactor() {
    if (auto* hud = dynamic_cast<GameUI*>(UIManager::Instance().GameUI.Get()))
        if (hud->ScaleFactor() > 0.0f) return hud->ScaleFactor();
    return 1.0f;
}
}  // namespace

void SwipeIndicator::Describe(engine::TypeBuilder<SwipeIndicator>& t) {
    t.Field("indicatorImage", &SwipeIndicator::indicatorImage)
        .Required()
        .DumpOnly("swipeTweenActive",
                  [](const SwipeIndicator& s) { return s.swipeTween.IsActive(); });
}

// The tween is killed when switching on as well as off. Call this before starting a sweep, since
// calling it afterwards would stop the hand.
void SwipeIndicator::SetActive(bool status) {
    gameObject().SetActive(status);
    swipeTween.Kill();
}

void SwipeIndicator::PlaySwipeAnimation() {
    engine::RectTransform* hand = indicatorImage.Get();
    if (!hand) return;
    const float s = ScaleFactor();
    // The screen's middle as the HUD sees it: a landscape window's portrait frame.
    const int width = static_cast<int>(engine::Canvas::ScreenFrameOf(hand->gameObject()).width);
    // Whole-number halving, so a width of 1081 gives 540. With a width of 1080 and a scale of 2,
    // the hand starts at 540 / 2 = 270, goes to 740 / 2 = 370 and then swings between 370 and 170.
    // The height of 200 is already in layout units and is not divided.
    const float h = static_cast<float>(width / 2);
    hand->anchoredPosition = {h / s, 200.0f};
    // The first leg covers half the swing in 0.5 s and the loop covers the full width in 1 s,
    // which keeps the average speed the same. The middle and the scale are captured by value, so
    // the second leg uses the figures from the start of the sweep.
    swipeTween = engine::tween::AnchorPos3D(*hand, {(h + 200.0f) / s, 200.0f, 0.0f}, 0.5f)
                     .SetEase(engine::Ease::InOutSine)
                     .OnComplete([this, h, s] {
                         engine::RectTransform* r = indicatorImage.Get();
                         if (!r) return;
                         // The endless swing goes into the same field as the first leg, so killing
                         // swipeTween stops whichever of the two is running.
                         swipeTween =
                             engine::tween::AnchorPos3D(*r, {(h - 200.0f) / s, 200.0f, 0.0f}, 1.0f)
                                 .SetEase(engine::Ease::InOutSine)
                                 .SetLoops(-1, engine::LoopType::Yoyo);
                     });
}

void SwipeIndicator::DisplayByScreenPosition(glm::vec3 from, glm::vec3 to, float duration,
                                             engine::LoopType loopType, engine::Ease ease) {
    engine::RectTransform* hand = indicatorImage.Get();
    if (!hand) return;
    const float s = ScaleFactor();
    // Screen pixels, from the left of the frame the hand is anchored in.
    const float left = engine::Canvas::ScreenFrameOf(hand->gameObject()).x;
    // Only x is shifted, as the frame is offset sideways. With a frame starting at 420 and a scale
    // of 2, a point at x = 960 becomes 540 and then 270 in layout units.
    from.x -= left;
    to.x -= left;
    // The tween runs from wherever the hand is, so it is put at the start point first.
    hand->anchoredPosition = {from.x / s, from.y / s};
    swipeTween =
        engine::tween::AnchorPos3D(*hand, to / s, duration).SetEase(ease).SetLoops(-1, loopType);
}

// Prefers the main camera, then the first in the camera list, then one found in the scene. With
// none of these the hand stays as it was. Both points are projected once, so the path does not
// follow a camera that moves later.
void SwipeIndicator::DisplayByWorldPosition(glm::vec3 from, glm::vec3 to, float duration,
                                            engine::LoopType loopType, engine::Ease ease) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        auto all = engine::Camera::allCameras();
        cam = all.empty() ? engine::FindObjectOfType<engine::Camera>() : all.front();
    }
    if (!cam) return;
    DisplayByScreenPosition(cam->WorldToScreenPoint(from), cam->WorldToScreenPoint(to), duration,
                            loopType, ease);
}

}  // namespace Zanfor
