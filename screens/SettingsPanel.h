// SettingsPanel: the main menu's settings window: a sound switch, a vibration switch and a close
// button. The switches show the stored modes from the moment the progress is loaded, before the
// panel is first opened; a tap flips the mode through the game manager (which saves at once) and
// then clicks, so turning sound off is silent and turning it on is heard.
//
// It fades in over half a second when opened; closing fades it out and hides it only when the
// fade is over. A close during the fade-in takes over from it.
#pragma once

#include <memory>
#include <vector>

#include "core/PlayerStats.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "screens/UIPanel.h"

namespace Zanfor {

class SettingsPanel : public UIPanel {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> audioButton;
    engine::Ref<engine::Button> vibrationButton;
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Image> audioButtonImage;
    engine::Ref<engine::Image> vibrationButtonImage;
    std::shared_ptr<engine::Sprite> audioOnSprite;
    std::shared_ptr<engine::Sprite> audioOffSprite;
    std::shared_ptr<engine::Sprite> vibrationOnSprite;
    std::shared_ptr<engine::Sprite> vibrationOffSprite;
    engine::Tween canvasGroupFadeInTween;
    engine::Tween canvasGroupFadeOutTween;

    void OnInit() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Deactivate() override;

    void OnStatsLoaded(std::shared_ptr<PlayerStats> stats);
    void SetAudioButton(bool status);
    void SetVibrationButton(bool status);
    void OnAudioButtonClicked();
    void OnVibrationButtonClicked();
    void OnExitButtonClicked();

    static void Describe(engine::TypeBuilder<SettingsPanel>& t);
};

}  // namespace Zanfor
