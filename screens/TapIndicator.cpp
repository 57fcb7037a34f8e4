/*
 * Runs two independent endless effects while the hint is shown: one looping size tween per ring,
 * and a coroutine that swaps the finger's sprite. Activate starts both and Deactivate has to stop
 * both, since neither ends by itself. The sprite index is a field and not a local of the
 * coroutine, which is how the cycle survives a stop.
 */
#include "screens/TapIndicator.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

MAKIRUN_COMPONENT(Zanfor::TapIndicator, "TapIndicator")

namespace Zanfor {

void TapIndicator::Describe(platform::TypeBuilder<TapIndicator>& t) {
    t.Field("tapIndicatorCircles", &TapIndicator::tapIndicatorCircles)
        .Field("tapIndicatorImage", &TapIndicator::tapIndicatorImage)
        .Field("indicatorSprites", &TapIndicator::indicatorSprites)
        .Field("indicatorSpriteIndex", &TapIndicator::indicatorSpriteIndex);
}

void TapIndicator::Activate() {
    gameObject().SetActive(true);
    for (size_t i = 0; i < tapIndicatorCircles.size(); ++i) {
        platform::Image* circle = tapIndicatorCircles[i].Get();
        if (!circle) continue;
        auto* rect = circle->gameObject().GetComponent<platform::RectTransform>();
        if (!rect) continue;
        // The tween is given only its end size, so the starting size of 48 + 32 = 80 must be set
        // on the ring beforehand; a ring stopped halfway would otherwise start from where it was
        // left.
        rect->sizeDelta = glm::vec2(48.0f + 32.0f);
        platform::tween::SizeDelta(*rect, glm::vec2(144.0f), static_cast<float>(i) * 0.2f)
            .SetLoops(-1, platform::LoopType::Restart);
    }
    // Without pictures there is nothing to flip; the rings still pulse.
    if (!indicatorSprites.empty()) platform::StartRoutine(this, SwapPictures());
}

void TapIndicator::Deactivate() {
    platform::StopAllRoutines(this);
    // No tween handles were kept, so the ring's tweens are found again through their target.
    for (auto& c : tapIndicatorCircles)
        if (platform::Image* circle = c.Get())
            if (auto* rect = circle->gameObject().GetComponent<platform::RectTransform>())
                platform::Tweens::Kill(rect);
    gameObject().SetActive(false);
}

// Needs at least one sprite, which Activate checks, as the remainder below divides by their
// number. The index is used before it is wrapped, so its starting value must already be in range.
// With three sprites it runs 0, 1, 2, 0.
platform::Routine TapIndicator::SwapPictures() {
    for (;;) {
        if (platform::Image* image = tapIndicatorImage.Get())
            image->sprite = indicatorSprites[static_cast<size_t>(indicatorSpriteIndex)];
        indicatorSpriteIndex =
            (indicatorSpriteIndex + 1) % static_cast<int32_t>(indicatorSprites.size());
        co_await platform::Wait(0.1f);
    }
}

}  // namespace Zanfor
