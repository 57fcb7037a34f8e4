// EndGameCompleteUI: the level-complete screen (state END_GAME_COMPLETE): the money the level
// was worth, the reward gauge, a badge for a new best result, and continue.
//
// Each showing runs the reward gauge first (it moves the level number on), hides the badge and
// fades the screen in; when the fade is over the result is judged against the best stored
// under "HighScoreUI" (an equal result counts as a new best) and the badge stamps in. Leaving
// before the fade is over skips that showing's judgement. The continue button rises from below.
// Continue changes the state first, then gives the button sound and a light tap.
//
// The money label follows the state change (it is set after the screen is shown, from the
// level's GainedBalance), so it is right whichever variant of the screen the scene carries.
//
// When the gauge is to offer an item, the screen first finishes its entry (faded in, the badge
// stamped, every banner in place) and then tells the gauge (ShopLoopController::ScreenSettled),
// which brings the offer; continue stays below the screen until the offer is over and rises
// then, so that a quick tap cannot skip the reward.
#pragma once

#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/BaseUI.h"
#include "screens/ShopLoopController.h"

namespace Zanfor {

class EndGameCompleteUI : public BaseUI {
public:
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::RectTransform> _continueButtonTransform;
    engine::Ref<engine::Text> gainedBalanceText;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<ShopLoopController> _shopLoopController;
    engine::Tween canvasGroupFadeInTween;
    engine::Tween completedImageScaleTween;
    engine::Tween giftGlowRotationTween;
    engine::Tween giftBoxShakeTween;
    engine::Ref<engine::CanvasGroup> highScore;

    void OnInit() override;
    void SetUIState() override { instanceState = GameState::END_GAME_COMPLETE; }
    void OnActivate() override;
    void OnDeactivate() override;

    void OnContinueButtonClicked();
    void ChangeCoinText(int32_t amount);
    void OnGameStateChanged(GameState state);
    void HighScore();
    // The entry is over (called by name once the badge has stamped in).
    void EntrySettled();

    // The new-best badge's stamp.
    static constexpr float kBadgeStampSeconds = 0.3f;

    // The button is moved by its container: a button straight on the screen cannot rise.
    static void ContinueButtonFaults(const EndGameCompleteUI& s,
                                     std::vector<engine::FieldFault>& out);

    static void Describe(engine::TypeBuilder<EndGameCompleteUI>& t) { DescribeComplete(t); }
    template <class T>
    static void DescribeComplete(engine::TypeBuilder<T>& t) {
        DescribeBase(t);
        t.Field("continueButton", &T::continueButton)
            .Required()
            .Field("_continueButtonTransform", &T::_continueButtonTransform)
            .Field("gainedBalanceText", &T::gainedBalanceText)
            .Required()
            .Field("canvasGroup", &T::canvasGroup)
            .Required()
            .Field("_shopLoopController", &T::_shopLoopController)
            .Required()
            .Field("highScore", &T::highScore)
            .Required();
        t.Check(&EndGameCompleteUI::ContinueButtonFaults);
        t.Method("EntrySettled", &T::EntrySettled);
    }

protected:
    // Continue rises into place after `delay` seconds, from where the entry put it.
    virtual void RiseContinue(float delay);
    // How long after the fade-in the entry still runs (`badge`: the badge stamps in).
    virtual float EntryTail(bool badge) const { return badge ? kBadgeStampSeconds : 0.0f; }
    // The fade-in is over: the best is judged, and the entry settles once the rest is in place.
    void FadedIn();
    // A new showing: continue waits for the offer if `loop` has one coming, and the last
    // showing's settling is forgotten.
    void HoldContinueFor(const ShopLoopController* loop);
    // Whether continue waits for an offer this showing.
    bool HoldsContinue() const { return holdContinue_; }

    // The badge hidden and see-through, at the size it stamps in from.
    void HideHighScoreBadge();
    void KillEntryTweens();

private:
    void OnOfferClosed();
    bool holdContinue_ = false;
    engine::Tween badgeScaleTween_;
    engine::Tween badgeFadeTween_;
    glm::vec3 badgeStartScale_{1.0f};
};

}  // namespace Zanfor
