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
#pragma once

#include <vector>

#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/BaseUI.h"
#include "screens/ShopLoopController.h"

namespace Zanfor {

class EndGameCompleteUI : public BaseUI {
public:
    platform::Ref<platform::Button> continueButton;
    platform::Ref<platform::RectTransform> _continueButtonTransform;
    platform::Ref<platform::Text> gainedBalanceText;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<ShopLoopController> _shopLoopController;
    platform::Tween canvasGroupFadeInTween;
    platform::Tween completedImageScaleTween;
    platform::Tween giftGlowRotationTween;
    platform::Tween giftBoxShakeTween;
    platform::Ref<platform::CanvasGroup> highScore;

    void OnInit() override;
    void SetUIState() override { instanceState = GameState::END_GAME_COMPLETE; }
    void OnActivate() override;
    void OnDeactivate() override;

    void OnContinueButtonClicked();
    void ChangeCoinText(int32_t amount);
    void OnGameStateChanged(GameState state);
    void HighScore();

    void RequiredReferences(std::vector<RequiredReference>& out) const override;

    static void Describe(platform::TypeBuilder<EndGameCompleteUI>& t) { DescribeComplete(t); }
    template <class T>
    static void DescribeComplete(platform::TypeBuilder<T>& t) {
        DescribeBase(t);
        t.Field("continueButton", &T::continueButton)
            .Field("_continueButtonTransform", &T::_continueButtonTransform)
            .Field("gainedBalanceText", &T::gainedBalanceText)
            .Field("canvasGroup", &T::canvasGroup)
            .Field("_shopLoopController", &T::_shopLoopController)
            .Field("highScore", &T::highScore);
    }

protected:
    // The badge hidden and see-through, at the size it stamps in from.
    void HideHighScoreBadge();
    void KillEntryTweens();

private:
    platform::Tween badgeScaleTween_;
    platform::Tween badgeFadeTween_;
    glm::vec3 badgeStartScale_{1.0f};
};

}  // namespace Zanfor
