/*
 * Runs the entry of the level-failed screen. OnInit resolves the banners and the retry button's
 * container to rects; OnActivate stops earlier tweens, writes the level number, then fades the
 * screen in while the banners and the button slide to their places. The slides do not wait for the
 * fade; their order comes from their delays of 0, 0.2 and 0.6 s.
 */
#include "screens/AnimatedEndGameFailUI.h"

#include <fmt/format.h>

#include "core/LevelManager.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UiTweens.h"
#include "screens/EndScreenBanners.h"

MAKIRUN_COMPONENT(Zanfor::AnimatedEndGameFailUI, "AnimatedEndGameFailUI")

namespace Zanfor {

void AnimatedEndGameFailUI::Describe(engine::TypeBuilder<AnimatedEndGameFailUI>& t) {
    DescribeFail(t);
    t.Field("levelBanner", &AnimatedEndGameFailUI::levelBanner)
        .Required()
        .Field("failedBanner", &AnimatedEndGameFailUI::failedBanner)
        .Required()
        .Field("LevelText", &AnimatedEndGameFailUI::LevelText)
        .Required();
    t.Field("levelBannerTransform", &AnimatedEndGameFailUI::levelBannerTransform)
        .Field("failedBannerTransform", &AnimatedEndGameFailUI::failedBannerTransform)
        .Field("retryButtonContainerTransform",
               &AnimatedEndGameFailUI::retryButtonContainerTransform);
    // Looks the container up from the button just as OnInit does, because the transform field is
    // filled in only there. An empty retryButton is passed over here, being a matter for the field
    // checks.
    t.Check([](const AnimatedEndGameFailUI& s, std::vector<engine::FieldFault>& out) {
        // The button is moved by its container: a button straight on the screen cannot rise.
        if (s.retryButton && !end_screens::ContainerOf(s.retryButton))
            out.push_back({"retryButton",
                           "must sit in a container with a RectTransform; it is not moved in"});
    });
}

void AnimatedEndGameFailUI::OnInit() {
    EndGameFailUI::OnInit();
    levelBannerTransform = end_screens::RectOf(levelBanner);
    failedBannerTransform = end_screens::RectOf(failedBanner);
    retryButtonContainerTransform = end_screens::ContainerOf(retryButton);
}

void AnimatedEndGameFailUI::OnActivate() {
    using engine::Ease;
    // Stopped before any starting place is set, since a leftover tween would go on writing to the
    // same element.
    canvasGroupFadeTween.Kill();
    failedImageScaleTween.Kill();
    levelBannerTransitionTween.Kill();
    retryButtonTransitionTween.Kill();
    failedBannerTransitionTween.Kill();
    if (engine::Text* t = LevelText.Get())
        t->text = end_screens::Upper(fmt::format("level {0}", LevelManager::Instance().LevelIndex));
    if (engine::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0.0f;
        canvasGroupFadeTween = engine::tween::Fade(*g, 1.0f, 1.0f).SetEase(Ease::Linear);
    }
    if (engine::RectTransform* r = levelBannerTransform.Get()) {
        // Starts one own width left of the resting place: 500 wide means from -500 to 0. The
        // failed banner comes from +width instead.
        r->anchoredPosition.x = -r->sizeDelta.x;
        levelBannerTransitionTween =
            engine::tween::AnchorPosX(*r, 0.0f, 0.4f).SetEase(Ease::OutBack);
    }
    if (engine::RectTransform* r = failedBannerTransform.Get()) {
        r->anchoredPosition.x = r->sizeDelta.x;
        failedBannerTransitionTween =
            engine::tween::AnchorPosX(*r, 0.0f, 0.4f).SetDelay(0.2f).SetEase(Ease::OutBack);
    }
    if (engine::RectTransform* r = retryButtonContainerTransform.Get()) {
        // The container is moved but the offset is the button's own height, so a button 200 high
        // starts at y -200 and rises to 256.
        r->anchoredPosition = glm::vec2(0.0f, -end_screens::OwnHeight(retryButton));
        retryButtonTransitionTween =
            engine::tween::AnchorPosY(*r, 256.0f, 0.4f).SetDelay(0.6f).SetEase(Ease::OutBack);
    }
}

}  // namespace Zanfor
