// UITab: ties one tab button to one tab panel of a tabbed panel. Selecting shows the panel and
// lights the button; a click on the button asks the owner to select the tab at the button's
// position in the row.
#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"

namespace Zanfor::UI {

class TabbedUIPanel;
class TabButton;
class TabPanel;

class UITab {
public:
    engine::Ref<TabbedUIPanel> tabbedUIPanel;
    engine::Ref<TabButton> button;
    engine::Ref<TabPanel> panel;

    UITab() = default;
    UITab(TabbedUIPanel* owner, TabButton* button, TabPanel* panel);
    UITab(const UITab&) = delete;
    UITab& operator=(const UITab&) = delete;
    // A tab that goes (the tabs were made again) stops listening to its button.
    virtual ~UITab();

    TabPanel* Panel() const { return panel.Get(); }
    TabButton* Button() const { return button.Get(); }

    virtual void Init();
    virtual void OnSelected();
    virtual void OnDeselected();
    virtual void OnButtonClicked();

protected:
    // A click on the button asks the owner to select this tab (once per tab).
    void ListenToButton();

private:
    uint64_t clickToken_ = 0;
};

}  // namespace Zanfor::UI
