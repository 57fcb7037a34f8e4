// AnimatedEndGameFailUI: the level-failed screen with sliding banners: the level's number from
// the left, "failed" from the right, and retry rising from below the screen (in place at 1 s).
// It replaces the plain screen's entry: the failed picture stays as authored, without a punch.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/EndGameFailUI.h"

namespace Zanfor {

class AnimatedEndGameFailUI : public EndGameFailUI {
public:
    platform::Ref<platform::GameObject> levelBanner;
    platform::Ref<platform::GameObject> failedBanner;
    platform::Ref<platform::Text> LevelText;
    platform::Ref<platform::RectTransform> levelBannerTransform;
    platform::Ref<platform::RectTransform> failedBannerTransform;
    platform::Ref<platform::RectTransform> retryButtonContainerTransform;
    platform::Tween retryButtonTransitionTween;
    platform::Tween levelBannerTransitionTween;
    platform::Tween failedBannerTransitionTween;

    void OnInit() override;
    void OnActivate() override;

    void RequiredReferences(std::vector<RequiredReference>& out) const override;

    static void Describe(platform::TypeBuilder<AnimatedEndGameFailUI>& t);
};

}  // namespace Zanfor
