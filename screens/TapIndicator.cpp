/*
 * Runs two independent loops while the hint is shown: endless size tweens on the rings and a
 * routine that swaps the finger's picture. Activate switches the object on before starting them,
 * and Deactivate ends both before switching it off. The picture index lives in the component and
 * not in the routine, which is why it outlasts a stop.
 */
#include "screens/TapIndicator.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

MAKIRUN_COMPONENT(Zanfor::TapIndicator, "TapIndicator")

namespace Zanfor {

void TapIndicator::Describe(engine::TypeBuilder<TapIndicator>& t) {
    t.Field("tapIndicatorCircles", &TapIndicator::tapIndicatorCircles)
        .Field("tapIndicatorImage", &TapIndicator::tapIndicatorImage)
        .Required()
        .Field("indicatorSprites", &TapIndicator::indicatorSprites)
        .Required()
        .Field("indicatorSpriteIndex", &TapIndicator::indicatorSpriteIndex);
}

void TapIndicator::Activate() {
    gameObject().SetActive(true);
    for (size_t i = 0; i < tapIndicatorCircles.size(); ++i) {
        engine::Image* circle = tapIndicatorCircles[i].Get();
        if (!circle) continue;
        auto* rect = circle->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // A ring stopped in mid-growth keeps the size it had, so it is put back to 80 here before
        // the new tween starts from it.
        rect->sizeDelta = glm::vec2(48.0f + 32.0f);
        engine::tween::SizeDelta(*rect, glm::vec2(144.0f), static_cast<float>(i) * 0.2f)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    // Without pictures there is nothing to flip; the rings still pulse.
    if (!indicatorSprites.empty()) engine::StartRoutine(this, SwapPictures());
}

void TapIndicator::Deactivate() {
    engine::StopAllRoutines(this);
    // No handles to the ring tweens are kept; they are found by their target, the same
    // RectTransform that Activate gave to SizeDelta.
    for (auto& c : tapIndicatorCircles)
        if (engine::Image* circle = c.Get())
            if (auto* rect = circle->gameObject().GetComponent<engine::RectTransform>())
                engine::Tweens::Kill(rect);
    gameObject().SetActive(false);
}

engine::Routine TapIndicator::SwapPictures() {
    for (;;) {
        if (engine::Image* image = tapIndicatorImage.Get())
            image->sprite = indicatorSprites[static_cast<size_t>(indicatorSpriteIndex)];
        // With three pictures the index runs 0, 1, 2, 0. The remainder needs a non-empty list,
        // which Activate checks before it starts this routine.
        indicatorSpriteIndex =
            (indicatorSpriteIndex + 1) % static_cast<int32_t>(indicatorSprites.size());
        co_await engine::Wait(0.1f);
    }
}

}  // namespace Zanfor
