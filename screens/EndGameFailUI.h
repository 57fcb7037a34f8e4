// EndGameFailUI: the level-failed screen (state END_GAME_FAIL): a failed-level picture that
// springs with a punch as the screen fades in, and retry, which goes back to the main menu with
// the same level. Retry is silent: no sound, no tap.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "screens/BaseUI.h"

namespace Zanfor {

class EndGameFailUI : public BaseUI {
public:
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Image> failedImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Tween failedImageScaleTween;
    engine::Tween canvasGroupFadeTween;

    void OnInit() override;
    void SetUIState() override { instanceState = GameState::END_GAME_FAIL; }
    void OnActivate() override;
    void OnDeactivate() override;

    static void Describe(engine::TypeBuilder<EndGameFailUI>& t) { DescribeFail(t); }
    template <class T>
    static void DescribeFail(engine::TypeBuilder<T>& t) {
        DescribeBase(t);
        t.Field("retryButton", &T::retryButton)
            .Required()
            .Field("failedImage", &T::failedImage)
            .Required()
            .Field("canvasGroup", &T::canvasGroup)
            .Required();
    }

private:
    // The sad sushi's size as authored: it is reset to it and punched by a share of it.
    glm::vec3 imageScale_{1.0f};
};

}  // namespace Zanfor
