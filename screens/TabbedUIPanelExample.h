// TabbedUIPanelExample: shows a tabbed panel working on its own. It builds the panel, paints the
// first picture of the three tabs' panels red, green and blue so the switch is plain to see, and
// opens the panel from a button.
#pragma once

#include <vector>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "screens/AuthoredReferences.h"
#include "screens/TabbedUIPanel.h"

namespace Zanfor::Example {

class TabbedUIPanelExample : public platform::Component, public AuthoredReferences {
public:
    platform::Ref<UI::TabbedUIPanel> tabbedUIPanel;
    platform::Ref<platform::Button> panelOpenButton;

    void Start() override;
    void OnPanelOpenButtonClicked();

    void RequiredReferences(std::vector<RequiredReference>& out) const override {
        out.push_back({"tabbedUIPanel", static_cast<bool>(tabbedUIPanel)});
        out.push_back({"panelOpenButton", static_cast<bool>(panelOpenButton)});
    }

    static void Describe(platform::TypeBuilder<TabbedUIPanelExample>& t);
};

}  // namespace Zanfor::Example
