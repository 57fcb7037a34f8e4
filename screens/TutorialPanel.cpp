/*
 * Fades the instruction card in and out through its canvas group, overriding UIPanel's closing
 * step so that the object is hidden after the fade. Without a canvas group, opening and closing
 * take effect at once.
 */
#include "screens/TutorialPanel.h"

#include "platform/ui/UiTweens.h"
#include "screens/TabButton.h"

MAKIRUN_COMPONENT(Zanfor::TutorialPanel, "TutorialPanel")

namespace Zanfor {

void TutorialPanel::Describe(platform::TypeBuilder<TutorialPanel>& t) {
    DescribeBase(t);
    t.Field("instructionsText", &TutorialPanel::instructionsText)
        .Field("canvasGroup", &TutorialPanel::canvasGroup);
}

void TutorialPanel::OnActivate() {
    // Both fades write the same alpha, so leftovers are stopped before it is set to 0 and the new
    // fade begins.
    canvasGroupFadeInTween.Kill();
    canvasGroupFadeOutTween.Kill();
    if (platform::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0.0f;
        canvasGroupFadeInTween = platform::tween::Fade(*g, 1.0f, 0.25f);
    }
}

void TutorialPanel::OnDeactivate() {
    canvasGroupFadeInTween.Kill();
    canvasGroupFadeOutTween.Kill();
}

void TutorialPanel::Deactivate() {
    platform::CanvasGroup* g = canvasGroup.Get();
    if (!g) {
        UIPanel::Deactivate();
        return;
    }
    // The base version does the actual hiding and clears IsActive; calling it right away would
    // hide the card before the fade could be seen.
    canvasGroupFadeOutTween =
        platform::tween::Fade(*g, 0.0f, 0.25f).OnComplete([this] { UIPanel::Deactivate(); });
}

void TutorialPanel::SetInstructionText(const std::string& instruction) {
    if (platform::Text* t = instructionsText.Get()) t->text = UI::Trimmed(instruction);
}

}  // namespace Zanfor
