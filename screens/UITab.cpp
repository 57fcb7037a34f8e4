/*
 * Passes clicks to the owner and carries out selection when told to. OnButtonClicked changes
 * nothing itself; OnSelected and OnDeselected switch the panel and the button. Both references are
 * tested separately, so a tab without a button still shows its panel.
 */
#include "screens/UITab.h"

#include "engine/scene/Transform.h"
#include "screens/TabButton.h"
#include "screens/TabPanel.h"
#include "screens/TabbedUIPanel.h"

namespace Zanfor::UI {

UITab::UITab(TabbedUIPanel* owner, TabButton* b, TabPanel* p)
    : tabbedUIPanel(owner), button(b), panel(p) {}

UITab::~UITab() {
    // The listener holds a bare pointer to this tab, so it must not outlive it. The button may
    // have gone first, hence the test.
    if (TabButton* b = button.Get(); b && clickToken_) b->Clicked.Remove(clickToken_);
}

void UITab::Init() {
    if (TabButton* b = button.Get()) b->Init("New Tab", nullptr);
    if (TabPanel* p = panel.Get()) p->Init();
    ListenToButton();
}

void UITab::ListenToButton() {
    // A second listener would select twice per click. If the button or owner is missing, the token
    // stays 0 and a later call can still connect.
    if (clickToken_) return;
    TabButton* b = button.Get();
    TabbedUIPanel* owner = tabbedUIPanel.Get();
    if (!b || !owner) return;
    // The owner keeps its tabs alive; the listener ends with the owner's component.
    clickToken_ = b->Clicked.Add(owner, [this] { OnButtonClicked(); });
}

void UITab::OnSelected() {
    if (TabPanel* p = panel.Get()) p->Activate();
    if (TabButton* b = button.Get()) b->OnSelected();
}

void UITab::OnDeselected() {
    if (TabPanel* p = panel.Get()) p->Deactivate();
    if (TabButton* b = button.Get()) b->OnDeselected();
}

void UITab::OnButtonClicked() {
    TabbedUIPanel* owner = tabbedUIPanel.Get();
    TabButton* b = button.Get();
    // The position is read at click time, so sibling order must match the owner's tab order:
    // another object placed first in the row would turn index 0 into 1.
    if (owner && b) owner->SetSelectedTab(b->transform().GetSiblingIndex());
}

}  // namespace Zanfor::UI
