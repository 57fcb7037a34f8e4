// TutorialPanel: the tutorial's instruction card. It fades in over 0.25 seconds when opened;
// closing fades it out and hides it only when the fade is over, so it stays shown and marked
// active during the fade.
#pragma once

#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/UIPanel.h"

namespace Zanfor {

class TutorialPanel : public UIPanel {
public:
    engine::Ref<engine::Text> instructionsText;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Tween canvasGroupFadeInTween;
    engine::Tween canvasGroupFadeOutTween;

    void OnInit() override {}
    void OnActivate() override;
    void OnDeactivate() override;
    void Deactivate() override;
    void SetInstructionText(const std::string& instruction);

    static void Describe(engine::TypeBuilder<TutorialPanel>& t);
};

}  // namespace Zanfor
