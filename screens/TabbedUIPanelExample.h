// TabbedUIPanelExample: shows a tabbed panel working on its own. It builds the panel, paints the
// first picture of the three tabs' panels red, green and blue so the switch is plain to see, and
// opens the panel from a button.
#pragma once

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "screens/TabbedUIPanel.h"

namespace Zanfor::Example {

class TabbedUIPanelExample : public engine::Component {
public:
    engine::Ref<UI::TabbedUIPanel> tabbedUIPanel;
    engine::Ref<engine::Button> panelOpenButton;

    void Start() override;
    void OnPanelOpenButtonClicked();

    static void Describe(engine::TypeBuilder<TabbedUIPanelExample>& t);
};

}  // namespace Zanfor::Example
