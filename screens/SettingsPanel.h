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
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "screens/UIPanel.h"

namespace Zanfor {

class SettingsPanel : public UIPanel {
public:
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::Button> audioButton;
    platform::Ref<platform::Button> vibrationButton;
    platform::Ref<platform::Button> exitButton;
    platform::Ref<platform::Image> audioButtonImage;
    platform::Ref<platform::Image> vibrationButtonImage;
    std::shared_ptr<platform::Sprite> audioOnSprite;
    std::shared_ptr<platform::Sprite> audioOffSprite;
    std::shared_ptr<platform::Sprite> vibrationOnSprite;
    std::shared_ptr<platform::Sprite> vibrationOffSprite;
    platform::Tween canvasGroupFadeInTween;
    platform::Tween canvasGroupFadeOutTween;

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

    void RequiredReferences(std::vector<RequiredReference>& out) const override;

    static void Describe(platform::TypeBuilder<SettingsPanel>& t);
};

}  // namespace Zanfor
