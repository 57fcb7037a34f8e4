/*
 * Drives the panel by hand in a fixed order: Start initialises it, colours what was built, and
 * only then listens to the open button, so a click through that listener reaches a panel that
 * already has its tabs. Without a panel, Start returns early and the button is left unwired.
 */
#include "screens/TabbedUIPanelExample.h"

#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

MAKIRUN_COMPONENT(Zanfor::Example::TabbedUIPanelExample, "TabbedUIPanelExample")

namespace Zanfor::Example {

void TabbedUIPanelExample::Describe(platform::TypeBuilder<TabbedUIPanelExample>& t) {
    t.Method("OnPanelOpenButtonClicked", &TabbedUIPanelExample::OnPanelOpenButtonClicked);
    t.Field("tabbedUIPanel", &TabbedUIPanelExample::tabbedUIPanel)
        .Field("panelOpenButton", &TabbedUIPanelExample::panelOpenButton);
}

void TabbedUIPanelExample::Start() {
    UI::TabbedUIPanel* panel = tabbedUIPanel.Get();
    if (!panel) return;
    // Has to come before Tabs(), because the tabs are created during initialisation; the list
    // would otherwise be empty and nothing would be painted.
    panel->Init();
    const platform::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    const auto& tabs = panel->Tabs();
    // The second bound keeps i inside the three colours, should the panel hold more tabs.
    for (size_t i = 0; i < tabs.size() && i < 3; ++i) {
        UI::TabPanel* p = tabs[i]->Panel();
        if (!p || p->transform().childCount() == 0) continue;
        if (auto* image = p->transform().GetChild(0)->gameObject().GetComponent<platform::Image>())
            image->color = colours[i];
    }
    if (platform::Button* b = panelOpenButton.Get())
        b->onClick.Add(this, &TabbedUIPanelExample::OnPanelOpenButtonClicked);
}

void TabbedUIPanelExample::OnPanelOpenButtonClicked() {
    if (UI::TabbedUIPanel* panel = tabbedUIPanel.Get()) panel->Activate();
}

}  // namespace Zanfor::Example
