/*
 * Runs the entry of the level-complete screen as a set of overlapping tweens. OnInit looks up the
 * rects to be moved; OnActivate stops what is left of an earlier showing, sets the text, puts each
 * element at its starting offset and starts its slide with its own delay. The fade-in leads to
 * FadedIn, and the continue button rises either from here or later through RiseContinue, depending
 * on whether it is being held. EntryTail tells how long the entry goes on after the fade.
 */
#include "screens/AnimatedEndGameCompleteUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/LevelManager.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "screens/EndScreenBanners.h"

MAKIRUN_COMPONENT(Zanfor::AnimatedEndGameCompleteUI, "AnimatedEndGameCompleteUI")

namespace Zanfor {

namespace {
constexpr float kAnimatedFadeSeconds = 1.0f;
constexpr float kSlideSeconds = 0.4f;
constexpr float kMoneySlideDelay = 0.8f;
}  // namespace

void AnimatedEndGameCompleteUI::Describe(engine::TypeBuilder<AnimatedEndGameCompleteUI>& t) {
    DescribeComplete(t);
    t.Field("levelBanner", &AnimatedEndGameCompleteUI::levelBanner)
        .Required()
        .Field("completedBanner", &AnimatedEndGameCompleteUI::completedBanner)
        .Required()
        .Field("rewardBanner", &AnimatedEndGameCompleteUI::rewardBanner)
        .Required()
        .Field("LevelText", &AnimatedEndGameCompleteUI::LevelText)
        .Required();
    t.Field("levelBannerTransform", &AnimatedEndGameCompleteUI::levelBannerTransform)
        .Field("completedBannerTransform", &AnimatedEndGameCompleteUI::completedBannerTransform)
        .Field("rewardBannerTransform", &AnimatedEndGameCompleteUI::rewardBannerTransform)
        .Field("continueButtonContainerTransform",
               &AnimatedEndGameCompleteUI::continueButtonContainerTransform);
}

void AnimatedEndGameCompleteUI::OnInit() {
    EndGameCompleteUI::OnInit();
    // OnActivate moves these rects and skips one that was not found, so a missing banner costs
    // only its own slide.
    levelBannerTransform = end_screens::RectOf(levelBanner);
    completedBannerTransform = end_screens::RectOf(completedBanner);
    rewardBannerTransform = end_screens::RectOf(rewardBanner);
    continueButtonContainerTransform = end_screens::ContainerOf(continueButton);
}

void AnimatedEndGameCompleteUI::OnActivate() {
    using engine::Ease;
    // A tween still running or waiting out its delay from an earlier showing would pull its
    // element away from the starting place set below.
    canvasGroupFadeInTween.Kill();
    completedImageScaleTween.Kill();
    rewardTextTransitionTween.Kill();
    levelBannerTransitionTween.Kill();
    rewardBannerTransitionTween.Kill();
    continueButtonTransitionTween.Kill();
    completedBannerTransitionTween.Kill();

    if (engine::Text* t = LevelText.Get())
        t->text = end_screens::Upper(fmt::format("level {0}", LevelManager::Instance().LevelIndex));
    ShopLoopController* loop = _shopLoopController.Get();
    if (loop) loop->OnActivate();
    // Comes before the HoldsContinue test further down, which decides whether the button rises
    // with the entry.
    HoldContinueFor(loop);
    HideHighScoreBadge();

    if (engine::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0.0f;
        canvasGroupFadeInTween = engine::tween::Fade(*g, 1.0f, kAnimatedFadeSeconds)
                                     .SetEase(Ease::Linear)
                                     .OnComplete([this] { FadedIn(); });
    } else {
        // With no canvas group there is no fade to wait for, so the step that follows it runs at
        // once.
        FadedIn();
    }

    // Half the screen as this screen sees it (a landscape window's portrait frame).
    const int screenWidth = static_cast<int>(engine::Canvas::ScreenFrameOf(gameObject()).width);
    // Whole-number division: a width of 1081 gives 540.
    const float halfScreen = static_cast<float>(screenWidth / 2);
    if (engine::RectTransform* r = levelBannerTransform.Get()) {
        // The banner starts one own width to the left of its resting place at 0: a 600-wide banner
        // starts at -600. The completed banner mirrors this from the right.
        r->anchoredPosition.x = -r->sizeDelta.x;
        levelBannerTransitionTween =
            engine::tween::AnchorPosX(*r, 0.0f, 0.4f).SetEase(Ease::OutBack);
    }
    if (engine::RectTransform* r = completedBannerTransform.Get()) {
        r->anchoredPosition.x = r->sizeDelta.x;
        completedBannerTransitionTween =
            engine::tween::AnchorPosX(*r, 0.0f, 0.4f).SetDelay(0.2f).SetEase(Ease::OutBack);
    }
    if (engine::RectTransform* r = continueButtonContainerTransform.Get()) {
        const float h = end_screens::OwnHeight(continueButton);
        // Parked its own height below the resting line first, even when held, so that a later
        // RiseContinue starts from there.
        r->anchoredPosition = glm::vec2(0.0f, -h);
        if (!HoldsContinue()) RiseContinue(1.2f);
    }
    if (engine::RectTransform* r = rewardBannerTransform.Get()) {
        // Half the screen is added to the banner's width so that it starts well clear: 800 wide on
        // a 1080 screen starts at -(800 + 540) = -1340.
        r->anchoredPosition = glm::vec2(-(r->sizeDelta.x + halfScreen), 0.0f);
        rewardBannerTransitionTween =
            engine::tween::AnchorPosX(*r, 0.0f, 0.4f).SetDelay(0.6f).SetEase(Ease::OutBack);
    }
    if (engine::Text* label = gainedBalanceText.Get())
        if (auto* r = label->gameObject().GetComponent<engine::RectTransform>()) {
            // The money starts as far out on the opposite side and stops at x 80, not 0. It sets
            // off 0.2 s after the reward banner and arrives at 0.8 + 0.4 = 1.2 s.
            r->anchoredPosition = glm::vec2(r->sizeDelta.x + halfScreen, 0.0f);
            rewardTextTransitionTween =
                engine::tween::AnchorPosX(*r, 80.0f, kSlideSeconds).SetDelay(kMoneySlideDelay);
        }
}

// Only the delay varies between callers; the height and duration are fixed here, so a held button
// rises the same way as one that comes in with the entry.
void AnimatedEndGameCompleteUI::RiseContinue(float delay) {
    if (engine::RectTransform* r = continueButtonContainerTransform.Get())
        continueButtonTransitionTween = engine::tween::AnchorPosY(*r, 256.0f, kSlideSeconds)
                                            .SetDelay(delay)
                                            .SetEase(engine::Ease::OutBack);
}

float AnimatedEndGameCompleteUI::EntryTail(bool badge) const {
    // Counted from the end of the fade: 0.8 + 0.4 - 1.0 = 0.2 s. The larger value wins, so a
    // longer tail from the base class is never cut short. The constants are shared with
    // OnActivate, which keeps this in step with the slide.
    return std::max(EndGameCompleteUI::EntryTail(badge),
                    kMoneySlideDelay + kSlideSeconds - kAnimatedFadeSeconds);
}

}  // namespace Zanfor
