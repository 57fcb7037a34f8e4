// AnimatedEndGameFailUI: the level-failed screen with sliding banners: the level's number from
// the left, "failed" from the right, and retry rising from below the screen (in place at 1 s).
// It replaces the plain screen's entry: the failed picture stays as authored, without a punch.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/EndGameFailUI.h"

namespace Zanfor {

class AnimatedEndGameFailUI : public EndGameFailUI {
public:
    engine::Ref<engine::GameObject> levelBanner;
    engine::Ref<engine::GameObject> failedBanner;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::RectTransform> levelBannerTransform;
    engine::Ref<engine::RectTransform> failedBannerTransform;
    engine::Ref<engine::RectTransform> retryButtonContainerTransform;
    engine::Tween retryButtonTransitionTween;
    engine::Tween levelBannerTransitionTween;
    engine::Tween failedBannerTransitionTween;

    void OnInit() override;
    void OnActivate() override;

    static void Describe(engine::TypeBuilder<AnimatedEndGameFailUI>& t);
};

}  // namespace Zanfor
