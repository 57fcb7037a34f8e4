// EndGameFailUI: the level-failed screen (state END_GAME_FAIL): a failed-level picture that
// springs with a punch as the screen fades in, and retry, which goes back to the main menu with
// the same level. Retry is silent: no sound, no tap.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "screens/BaseUI.h"

namespace Zanfor {

class EndGameFailUI : public BaseUI {
public:
    platform::Ref<platform::Button> retryButton;
    platform::Ref<platform::Image> failedImage;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Tween failedImageScaleTween;
    platform::Tween canvasGroupFadeTween;

    void OnInit() override;
    void SetUIState() override { instanceState = GameState::END_GAME_FAIL; }
    void OnActivate() override;
    void OnDeactivate() override;

    void RequiredReferences(std::vector<RequiredReference>& out) const override;

    static void Describe(platform::TypeBuilder<EndGameFailUI>& t) { DescribeFail(t); }
    template <class T>
    static void DescribeFail(platform::TypeBuilder<T>& t) {
        DescribeBase(t);
        t.Field("retryButton", &T::retryButton)
            .Field("failedImage", &T::failedImage)
            .Field("canvasGroup", &T::canvasGroup);
    }

private:
    // The sad sushi's size as authored: it is reset to it and punched by a share of it.
    glm::vec3 imageScale_{1.0f};
};

}  // namespace Zanfor
