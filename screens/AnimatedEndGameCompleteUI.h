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

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/EndGameCompleteUI.h"

namespace Zanfor {

class AnimatedEndGameCompleteUI : public EndGameCompleteUI {
public:
    platform::Ref<platform::GameObject> levelBanner;
    platform::Ref<platform::GameObject> completedBanner;
    platform::Ref<platform::GameObject> rewardBanner;
    platform::Ref<platform::Text> LevelText;
    platform::Ref<platform::RectTransform> levelBannerTransform;
    platform::Ref<platform::RectTransform> completedBannerTransform;
    platform::Ref<platform::RectTransform> rewardBannerTransform;
    platform::Ref<platform::RectTransform> continueButtonContainerTransform;
    platform::Tween continueButtonTransitionTween;
    platform::Tween levelBannerTransitionTween;
    platform::Tween completedBannerTransitionTween;
    platform::Tween rewardTextTransitionTween;
    platform::Tween rewardBannerTransitionTween;

    void OnInit() override;
    void OnActivate() override;

    void RequiredReferences(std::vector<RequiredReference>& out) const override;

    static void Describe(platform::TypeBuilder<AnimatedEndGameCompleteUI>& t);

protected:
    void RiseContinue(float delay) override;
    // The money slides in until a fifth of a second after the fade-in.
    float EntryTail(bool badge) const override;
};

}  // namespace Zanfor
