/*
 * Fades the card's canvas group in on opening and out on closing, with each tween kept in a field
 * so that a later call can stop it. Deactivate is overridden to put the base class's hiding step
 * at the end of the fade.
 */
#include "screens/TutorialPanel.h"

#include "engine/ui/UiTweens.h"
#include "screens/TabButton.h"

MAKIRUN_COMPONENT(Zanfor::TutorialPanel, "TutorialPanel")

namespace Zanfor {

void TutorialPanel::Describe(engine::TypeBuilder<TutorialPanel>& t) {
    DescribeBase(t);
    t.Field("instructionsText", &TutorialPanel::instructionsText)
        .Required()
        .Field("canvasGroup", &TutorialPanel::canvasGroup)
        .Required();
}

void TutorialPanel::OnActivate() {
    // Both fades are stopped first: a fade-out left running would work against the new fade-in,
    // and its completion would hide the card that was just reopened.
    canvasGroupFadeInTween.Kill();
    canvasGroupFadeOutTween.Kill();
    if (engine::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0.0f;
        canvasGroupFadeInTween = engine::tween::Fade(*g, 1.0f, 0.25f);
    }
}

void TutorialPanel::OnDeactivate() {
    canvasGroupFadeInTween.Kill();
    canvasGroupFadeOutTween.Kill();
}

void TutorialPanel::Deactivate() {
    engine::CanvasGroup* g = canvasGroup.Get();
    // With no canvas group there is no fade whose end could do the hiding, so the panel is hidden
    // at once.
    if (!g) {
        UIPanel::Deactivate();
        return;
    }
    canvasGroupFadeOutTween =
        engine::tween::Fade(*g, 0.0f, 0.25f).OnComplete([this] { UIPanel::Deactivate(); });
}

void TutorialPanel::SetInstructionText(const std::string& instruction) {
    if (engine::Text* t = instructionsText.Get()) t->text = UI::Trimmed(instruction);
}

}  // namespace Zanfor
