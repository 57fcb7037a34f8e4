// AnimatedEndGameCompleteUI: the level-complete screen with sliding banners: the level's number
// comes in from the left, "complete" from the right, then the reward banner and its money, and
// last the continue button rises from below the screen (at 1.6 s it is in place; when the gauge
// offers an item, once the offer is over).
//
// It replaces the plain screen's entry only: the reward gauge still fills and moves the level
// number on, and the new-best badge still stamps in once the screen has faded in, so this
// screen can stand in for the plain one in the game scene. The level's number is read before
// the gauge moves it on: the banner names the level just completed.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/EndGameCompleteUI.h"

namespace Zanfor {

class AnimatedEndGameCompleteUI : public EndGameCompleteUI {
public:
    engine::Ref<engine::GameObject> levelBanner;
    engine::Ref<engine::GameObject> completedBanner;
    engine::Ref<engine::GameObject> rewardBanner;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::RectTransform> levelBannerTransform;
    engine::Ref<engine::RectTransform> completedBannerTransform;
    engine::Ref<engine::RectTransform> rewardBannerTransform;
    engine::Ref<engine::RectTransform> continueButtonContainerTransform;
    engine::Tween continueButtonTransitionTween;
    engine::Tween levelBannerTransitionTween;
    engine::Tween completedBannerTransitionTween;
    engine::Tween rewardTextTransitionTween;
    engine::Tween rewardBannerTransitionTween;

    void OnInit() override;
    void OnActivate() override;

    static void Describe(engine::TypeBuilder<AnimatedEndGameCompleteUI>& t);

protected:
    void RiseContinue(float delay) override;
    // The money slides in until a fifth of a second after the fade-in.
    float EntryTail(bool badge) const override;
};

}  // namespace Zanfor
