/*
 * Start calls Init on the panel before it reads the tabs, then colours what it finds and last
 * connects the button, whose handler does nothing but open the panel. References are looked up at
 * the moment of use, so a missing button still leaves the panel built and coloured.
 */
#include "screens/TabbedUIPanelExample.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

MAKIRUN_COMPONENT(Zanfor::Example::TabbedUIPanelExample, "TabbedUIPanelExample")

namespace Zanfor::Example {

void TabbedUIPanelExample::Describe(engine::TypeBuilder<TabbedUIPanelExample>& t) {
    t.Method("OnPanelOpenButtonClicked", &TabbedUIPanelExample::OnPanelOpenButtonClicked);
    t.Field("tabbedUIPanel", &TabbedUIPanelExample::tabbedUIPanel)
        .Required()
        .Field("panelOpenButton", &TabbedUIPanelExample::panelOpenButton)
        .Required();
}

void TabbedUIPanelExample::Start() {
    UI::TabbedUIPanel* panel = tabbedUIPanel.Get();
    if (!panel) return;
    panel->Init();
    const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    const auto& tabs = panel->Tabs();
    // The bound of 3 is the length of colours: a fourth tab keeps its authored picture colour, and
    // with two tabs blue goes unused.
    for (size_t i = 0; i < tabs.size() && i < 3; ++i) {
        UI::TabPanel* p = tabs[i]->Panel();
        // GetChild(0) needs a child to exist. A skipped tab uses up its colour, so the third tab
        // is blue even when the second has no panel.
        if (!p || p->transform().childCount() == 0) continue;
        if (auto* image = p->transform().GetChild(0)->gameObject().GetComponent<engine::Image>())
            image->color = colours[i];
    }
    if (engine::Button* b = panelOpenButton.Get())
        b->onClick.Add(this, &TabbedUIPanelExample::OnPanelOpenButtonClicked);
}

void TabbedUIPanelExample::OnPanelOpenButtonClicked() {
    if (UI::TabbedUIPanel* panel = tabbedUIPanel.Get()) panel->Activate();
}

}  // namespace Zanfor::Example
