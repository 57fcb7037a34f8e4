/*
 * Runs the entry and exit of the level-complete screen as a chain of callbacks. OnActivate starts
 * the gauge, resets the badge and the continue button and starts the fade; the end of the fade
 * calls FadedIn, which judges the result and schedules EntrySettled, and that tells the gauge the
 * screen is ready. While an offer is due, holdContinue_ keeps the button down until OnOfferClosed.
 * OnInit must run first, since it subscribes the handlers and reads the container and badge size
 * used later.
 */
#include "screens/EndGameCompleteUI.h"

#include <fmt/format.h>

#include "core/BaseLevel.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/UIProxy.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UiTweens.h"
#include "screens/EndScreenBanners.h"
#include "services/AudioManager.h"
#include "services/FeedBackManager.h"

MAKIRUN_COMPONENT(Zanfor::EndGameCompleteUI, "EndGameCompleteUI")

namespace Zanfor {

void EndGameCompleteUI::ContinueButtonFaults(const EndGameCompleteUI& s,
                                             std::vector<engine::FieldFault>& out) {
    if (s.continueButton && !end_screens::ContainerOf(s.continueButton))
        out.push_back(
            {"continueButton", "must sit in a container with a RectTransform; it is not moved in"});
}

void EndGameCompleteUI::OnInit() {
    if (engine::Button* b = continueButton.Get())
        b->onClick.Add(this, &EndGameCompleteUI::OnContinueButtonClicked);
    GameManager::Instance().OnStateChanged.Add(this, &EndGameCompleteUI::OnGameStateChanged);
    if (ShopLoopController* loop = _shopLoopController.Get()) {
        loop->Init();
        loop->OfferClosed.Add(this, &EndGameCompleteUI::OnOfferClosed);
    }
    // Looked up here, so it replaces whatever the field held; when it is null the button is
    // neither lowered nor raised.
    _continueButtonTransform = end_screens::ContainerOf(continueButton);
    // The stamp ends at scale 1, so the authored size is read before the first one; later showings
    // start from it again.
    if (engine::CanvasGroup* badge = highScore.Get())
        badgeStartScale_ = badge->transform().localScale();
}

void EndGameCompleteUI::KillEntryTweens() {
    canvasGroupFadeInTween.Kill();
    giftGlowRotationTween.Kill();
    giftBoxShakeTween.Kill();
    completedImageScaleTween.Kill();
}

void EndGameCompleteUI::HideHighScoreBadge() {
    badgeScaleTween_.Kill();
    badgeFadeTween_.Kill();
    if (engine::CanvasGroup* badge = highScore.Get()) {
        badge->gameObject().SetActive(false);
        badge->alpha = 0.0f;
        badge->transform().SetLocalScale(badgeStartScale_);
    }
}

void EndGameCompleteUI::OnActivate() {
    ShopLoopController* loop = _shopLoopController.Get();
    if (loop) loop->OnActivate();
    // Must come before FadedIn can run: it cancels a pending EntrySettled, and without a canvas
    // group FadedIn schedules the new one within this same call. The rise below also reads the
    // flag it sets.
    HoldContinueFor(loop);
    HideHighScoreBadge();
    KillEntryTweens();
    if (engine::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0.0f;
        canvasGroupFadeInTween =
            engine::tween::Fade(*g, 1.0f, 0.4f).SetEase(engine::Ease::OutSine).OnComplete([this] {
                FadedIn();
            });
    } else {
        FadedIn();
    }
    if (engine::RectTransform* rise = _continueButtonTransform.Get()) {
        // RiseContinue keeps no handle, so an earlier rise is stopped by its target; left running,
        // it would fight the new start position.
        engine::tween::Kill(static_cast<const engine::Object*>(rise));
        rise->anchoredPosition = glm::vec2(0.0f, -1200.0f);
        if (!holdContinue_) RiseContinue(0.4f);
    }
}

void EndGameCompleteUI::HoldContinueFor(const ShopLoopController* loop) {
    holdContinue_ = loop && loop->OfferComing();
    engine::CancelInvoke(this, "EntrySettled");
}

void EndGameCompleteUI::RiseContinue(float delay) {
    if (engine::RectTransform* rise = _continueButtonTransform.Get())
        engine::tween::AnchorPosY(*rise, -800.0f, 0.5f)
            .SetDelay(delay)
            .SetEase(engine::Ease::OutBack);
}

void EndGameCompleteUI::FadedIn() {
    HighScore();
    // OnActivate hid the badge, so active here means HighScore has just shown it.
    const bool badge = highScore && highScore->gameObject().activeSelf();
    // After the 0.4 second fade, the base tail settles the entry at 0.7 seconds with a badge and
    // 0.4 without. The name must match the one registered in DescribeComplete.
    engine::Invoke(this, "EntrySettled", EntryTail(badge));
}

void EndGameCompleteUI::EntrySettled() {
    if (ShopLoopController* loop = _shopLoopController.Get()) loop->ScreenSettled();
}

void EndGameCompleteUI::OnOfferClosed() {
    // The subscription lasts while the screen is hidden, so a close that arrives then, or when
    // nothing is held, must not move the button.
    if (!IsActive || !holdContinue_) return;
    holdContinue_ = false;
    RiseContinue(0.0f);
}

void EndGameCompleteUI::OnDeactivate() {
    canvasGroupFadeInTween.Kill();
    completedImageScaleTween.Kill();
    giftGlowRotationTween.Kill();
    giftBoxShakeTween.Kill();
    engine::CancelInvoke(this, "EntrySettled");
    // Cleared before CancelOffer, so if cancelling reports a close, OnOfferClosed ignores it.
    holdContinue_ = false;
    if (ShopLoopController* loop = _shopLoopController.Get()) loop->CancelOffer();
}

void EndGameCompleteUI::OnGameStateChanged(GameState state) {
    if (state != GameState::END_GAME_COMPLETE) return;
    BaseLevel* level = LevelManager::Instance().CurrentLevel.Get();
    ChangeCoinText(level ? level->GainedBalance : 0);
}

void EndGameCompleteUI::ChangeCoinText(int32_t amount) {
    if (engine::Text* t = gainedBalanceText.Get()) t->text = fmt::format("{}", amount);
}

void EndGameCompleteUI::HighScore() {
    BaseLevel* level = LevelManager::Instance().CurrentLevel.Get();
    if (!level) return;
    const int32_t gained = level->GainedBalance;
    // With 120 stored, 119 stops here while 120 goes on. With nothing stored the best is 0, so a
    // first result of 0 also earns the badge.
    if (gained < engine::PlayerPrefs::GetInt("HighScoreUI", 0)) return;
    engine::PlayerPrefs::SetInt("HighScoreUI", gained);
    engine::CanvasGroup* badge = highScore.Get();
    if (!badge) return;
    badge->gameObject().SetActive(true);
    badgeScaleTween_ = engine::tween::Scale(badge->transform(), 1.0f, kBadgeStampSeconds)
                           .SetEase(engine::Ease::OutQuad);
    badgeFadeTween_ = engine::tween::To(
                          0.0f,
                          [ref = engine::Ref<engine::CanvasGroup>(badge)](float v) {
                              if (engine::CanvasGroup* g = ref.Get()) g->alpha = v;
                          },
                          1.0f, 0.2f)
                          .SetEase(engine::Ease::InQuart)
                          .SetTarget(static_cast<const engine::Object*>(badge));
}

void EndGameCompleteUI::OnContinueButtonClicked() {
    UIProxy::OnContinue();
    if (AudioManager* audio = AudioManager::Instance.Get())
        audio->PlayAudio(AudioItemType::ButtonEnter);
    FeedBackManager::Instance().FeedHaptic(HapticType::ImpactLight);
}

}  // namespace Zanfor
