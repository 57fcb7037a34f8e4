#include "screens/AnimatedEndGameCompleteUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/LevelManager.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTweens.h"
#include "screens/EndScreenBanners.h"

MAKIRUN_COMPONENT(Zanfor::AnimatedEndGameCompleteUI, "AnimatedEndGameCompleteUI")

namespace Zanfor {

namespace {
constexpr float kAnimatedFadeSeconds = 1.0f;
constexpr float kSlideSeconds = 0.4f;
constexpr float kMoneySlideDelay = 0.8f;
}  // namespace

void AnimatedEndGameCompleteUI::Describe(platform::TypeBuilder<AnimatedEndGameCompleteUI>& t) {
    DescribeComplete(t);
    t.Field("levelBanner", &AnimatedEndGameCompleteUI::levelBanner)
        .Field("completedBanner", &AnimatedEndGameCompleteUI::completedBanner)
        .Field("rewardBanner", &AnimatedEndGameCompleteUI::rewardBanner)
        .Field("LevelText", &AnimatedEndGameCompleteUI::LevelText);
    t.Field("levelBannerTransform", &AnimatedEndGameCompleteUI::levelBannerTransform)
        .Field("completedBannerTransform", &AnimatedEndGameCompleteUI::completedBannerTransform)
        .Field("rewardBannerTransform", &AnimatedEndGameCompleteUI::rewardBannerTransform)
        .Field("continueButtonContainerTransform",
               &AnimatedEndGameCompleteUI::continueButtonContainerTransform);
}

void AnimatedEndGameCompleteUI::RequiredReferences(std::vector<RequiredReference>& out) const {
    EndGameCompleteUI::RequiredReferences(out);
    const std::pair<const char*, bool> refs[] = {
        {"levelBanner", static_cast<bool>(levelBanner)},
        {"completedBanner", static_cast<bool>(completedBanner)},
        {"rewardBanner", static_cast<bool>(rewardBanner)},
        {"LevelText", static_cast<bool>(LevelText)}};
    for (auto& [field, set] : refs) out.push_back({field, set});
}

void AnimatedEndGameCompleteUI::OnInit() {
    EndGameCompleteUI::OnInit();
    levelBannerTransform = end_screens::RectOf(levelBanner);
    completedBannerTransform = end_screens::RectOf(completedBanner);
    rewardBannerTransform = end_screens::RectOf(rewardBanner);
    continueButtonContainerTransform = end_screens::ContainerOf(continueButton);
}

void AnimatedEndGameCompleteUI::OnActivate() {
    using platform::Ease;
    canvasGroupFadeInTween.Kill();
    completedImageScaleTween.Kill();
    rewardTextTransitionTween.Kill();
    levelBannerTransitionTween.Kill();
    rewardBannerTransitionTween.Kill();
    continueButtonTransitionTween.Kill();
    completedBannerTransitionTween.Kill();

    if (platform::Text* t = LevelText.Get())
        t->text = end_screens::Upper(fmt::format("level {0}", LevelManager::Instance().LevelIndex));
    ShopLoopController* loop = _shopLoopController.Get();
    if (loop) loop->OnActivate();
    HoldContinueFor(loop);
    HideHighScoreBadge();

    if (platform::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0.0f;
        canvasGroupFadeInTween = platform::tween::Fade(*g, 1.0f, kAnimatedFadeSeconds)
                                     .SetEase(Ease::Linear)
                                     .OnComplete([this] { FadedIn(); });
    } else {
        FadedIn();
    }

    // Half the screen as this screen sees it (a landscape window's portrait frame).
    const int screenWidth = static_cast<int>(platform::Canvas::ScreenFrameOf(gameObject()).width);
    const float halfScreen = static_cast<float>(screenWidth / 2);
    if (platform::RectTransform* r = levelBannerTransform.Get()) {
        r->anchoredPosition.x = -r->sizeDelta.x;
        levelBannerTransitionTween =
            platform::tween::AnchorPosX(*r, 0.0f, 0.4f).SetEase(Ease::OutBack);
    }
    if (platform::RectTransform* r = completedBannerTransform.Get()) {
        r->anchoredPosition.x = r->sizeDelta.x;
        completedBannerTransitionTween =
            platform::tween::AnchorPosX(*r, 0.0f, 0.4f).SetDelay(0.2f).SetEase(Ease::OutBack);
    }
    if (platform::RectTransform* r = continueButtonContainerTransform.Get()) {
        const float h = end_screens::OwnHeight(continueButton);
        r->anchoredPosition = glm::vec2(0.0f, -h);
        if (!HoldsContinue()) RiseContinue(1.2f);
    }
    if (platform::RectTransform* r = rewardBannerTransform.Get()) {
        r->anchoredPosition = glm::vec2(-(r->sizeDelta.x + halfScreen), 0.0f);
        rewardBannerTransitionTween =
            platform::tween::AnchorPosX(*r, 0.0f, 0.4f).SetDelay(0.6f).SetEase(Ease::OutBack);
    }
    if (platform::Text* label = gainedBalanceText.Get())
        if (auto* r = label->gameObject().GetComponent<platform::RectTransform>()) {
            r->anchoredPosition = glm::vec2(r->sizeDelta.x + halfScreen, 0.0f);
            rewardTextTransitionTween =
                platform::tween::AnchorPosX(*r, 80.0f, kSlideSeconds).SetDelay(kMoneySlideDelay);
        }
}

void AnimatedEndGameCompleteUI::RiseContinue(float delay) {
    if (platform::RectTransform* r = continueButtonContainerTransform.Get())
        continueButtonTransitionTween = platform::tween::AnchorPosY(*r, 256.0f, kSlideSeconds)
                                            .SetDelay(delay)
                                            .SetEase(platform::Ease::OutBack);
}

float AnimatedEndGameCompleteUI::EntryTail(bool badge) const {
    return std::max(EndGameCompleteUI::EntryTail(badge),
                    kMoneySlideDelay + kSlideSeconds - kAnimatedFadeSeconds);
}

}  // namespace Zanfor
