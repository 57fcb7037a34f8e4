/*
 * Runs two opposing alpha fades on one canvas group and keeps the two switch pictures in step with
 * the stored modes. OnInit ties the buttons and the game manager's loaded event to the handlers.
 * OnActivate and Deactivate each kill both tweens before starting their own, so one fade at a time
 * drives the alpha. The pictures are set from the loaded record first and from the game manager
 * after each tap. Null references are skipped, so a panel without its canvas group still opens and
 * closes, just without a fade.
 */
#include "screens/SettingsPanel.h"

#include "core/GameManager.h"
#include "engine/ui/UiTweens.h"
#include "run/RunContext.h"
#include "screens/MainMenuUI.h"
#include "screens/UIManager.h"

MAKIRUN_COMPONENT(Zanfor::SettingsPanel, "SettingsPanel")

namespace Zanfor {

void SettingsPanel::Describe(engine::TypeBuilder<SettingsPanel>& t) {
    DescribeBase(t);
    t.Field("canvasGroup", &SettingsPanel::canvasGroup)
        .Required()
        .Field("audioButton", &SettingsPanel::audioButton)
        .Required()
        .Field("vibrationButton", &SettingsPanel::vibrationButton)
        .Required()
        .Field("exitButton", &SettingsPanel::exitButton)
        .Required();
    t.Field("audioButtonImage", &SettingsPanel::audioButtonImage)
        .Required()
        .Field("vibrationButtonImage", &SettingsPanel::vibrationButtonImage)
        .Required();
    t.Field("audioOnSprite", &SettingsPanel::audioOnSprite)
        .Required()
        .Field("audioOffSprite", &SettingsPanel::audioOffSprite)
        .Required()
        .Field("vibrationOnSprite", &SettingsPanel::vibrationOnSprite)
        .Required()
        .Field("vibrationOffSprite", &SettingsPanel::vibrationOffSprite)
        .Required();
    t.Method("OnExitButtonClicked", &SettingsPanel::OnExitButtonClicked);
    t.DumpOnly("fadingIn",
               [](const SettingsPanel& p) { return p.canvasGroupFadeInTween.IsActive(); });
    t.DumpOnly("fadingOut",
               [](const SettingsPanel& p) { return p.canvasGroupFadeOutTween.IsActive(); });
}

void SettingsPanel::OnInit() {
    GameManager::Instance().StatsLoaded.Add(this, &SettingsPanel::OnStatsLoaded);
    if (engine::Button* b = audioButton.Get())
        b->onClick.Add(this, &SettingsPanel::OnAudioButtonClicked);
    if (engine::Button* b = vibrationButton.Get())
        b->onClick.Add(this, &SettingsPanel::OnVibrationButtonClicked);
    if (engine::Button* b = exitButton.Get())
        b->onClick.Add(this, &SettingsPanel::OnExitButtonClicked);
}

void SettingsPanel::OnActivate() {
    engine::CanvasGroup* group = canvasGroup.Get();
    // Each opening starts invisible, even when it interrupts a fade-out halfway. That fade-out has
    // to be killed below: left running, it would hide the reopened panel when it ended.
    if (group) group->alpha = 0.0f;
    canvasGroupFadeInTween.Kill();
    canvasGroupFadeOutTween.Kill();
    if (group) canvasGroupFadeInTween = engine::tween::Fade(*group, 1.0f, 0.5f);
}

void SettingsPanel::Deactivate() {
    // The fade-in would otherwise keep raising the alpha the fade-out lowers.
    canvasGroupFadeInTween.Kill();
    // A repeated close replaces the running fade-out, so its half second is counted anew.
    canvasGroupFadeOutTween.Kill();
    engine::CanvasGroup* group = canvasGroup.Get();
    // With nothing to fade, no completion would ever come, so the panel is hidden at once.
    if (!group) {
        UIPanel::Deactivate();
        return;
    }
    engine::Ref<SettingsPanel> self(this);
    canvasGroupFadeOutTween = engine::tween::Fade(*group, 0.0f, 0.5f).OnComplete([self] {
        // The call names the base class on purpose: a plain Deactivate() would dispatch back to
        // this override and start another fade instead of hiding. The reference is resolved again
        // because the panel may be gone by the time the fade ends.
        if (SettingsPanel* p = self.Get()) p->UIPanel::Deactivate();
    });
}

void SettingsPanel::OnDeactivate() {
    canvasGroupFadeInTween.Kill();
    canvasGroupFadeOutTween.Kill();
}

void SettingsPanel::OnStatsLoaded(std::shared_ptr<PlayerStats> stats) {
    // A null record leaves both pictures as they are.
    if (!stats) return;
    // Exactly 1 counts as on; 0 or any other number shows the off picture.
    SetAudioButton(stats->AudioMode == 1);
    SetVibrationButton(stats->VibrationMode == 1);
}

void SettingsPanel::SetAudioButton(bool status) {
    if (engine::Image* image = audioButtonImage.Get())
        image->sprite = status ? audioOnSprite : audioOffSprite;
}

void SettingsPanel::SetVibrationButton(bool status) {
    if (engine::Image* image = vibrationButtonImage.Get())
        image->sprite = status ? vibrationOnSprite : vibrationOffSprite;
}

void SettingsPanel::OnAudioButtonClicked() {
    GameManager& gm = GameManager::Instance();
    // The mode is changed first and then read back, so the picture shows what the manager now
    // holds.
    gm.ChangeAudioMode();
    SetAudioButton(gm.AudioMode == 1);
    MainMenuUI::Feedback();
}

void SettingsPanel::OnVibrationButtonClicked() {
    GameManager& gm = GameManager::Instance();
    gm.ChangeVibrationMode();
    SetVibrationButton(gm.VibrationMode == 1);
    MainMenuUI::Feedback();
}

void SettingsPanel::OnExitButtonClicked() {
    // The menu does the closing. If its slot is empty or holds another type, the cast gives null
    // and the tap does nothing.
    if (auto* menu = dynamic_cast<MainMenuUI*>(UIManager::Instance().MainMenuUI.Get()))
        menu->CloseSettingsMenu();
}

}  // namespace Zanfor
