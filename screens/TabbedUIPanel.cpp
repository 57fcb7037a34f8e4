/*
 * Runs a panel of tabs: it makes them from templates, tracks which one is selected and fades the
 * whole panel in and out. The list owns the tabs, while selectedTab is a plain pointer into it, so
 * the two must change together. Selecting a tab notifies the old one before the new one. Derived
 * panels can replace tab creation and selection, which are virtual.
 */
#include "screens/TabbedUIPanel.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/app/Debug.h"
#include "engine/content/ContentLoader.h"
#include "engine/ui/UiTweens.h"

MAKIRUN_COMPONENT(Zanfor::UI::TabbedUIPanel, "TabbedUIPanel")

namespace Zanfor::UI {

void TabbedUIPanel::OnInit() {
    // Tabs have to exist before the first is selected, and the check keeps an empty list, as when
    // a template is not set, from reaching the throw in SetSelectedTab.
    CreateTabs(3);
    if (!tabs.empty()) SetSelectedTab(0);
    if (engine::Button* b = exitButton.Get(); b && !exitListening_) {
        b->onClick.Add(this, &TabbedUIPanel::OnExitButtonClicked);
        exitListening_ = true;
    }
}

// Both tweens are killed before alpha is reset, so that an unfinished fade-out cannot go on to
// hide the reopened panel. Without a canvas group the fade is skipped, but the first tab is still
// selected.
void TabbedUIPanel::OnActivate() {
    canvasGroupFadeInTween.Kill();
    canvasGroupFadeOutTween.Kill();
    if (engine::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0.0f;
        canvasGroupFadeInTween = engine::tween::Fade(*g, 1.0f, 0.5f);
    }
    if (!tabs.empty()) SetSelectedTab(0);
}

void TabbedUIPanel::OnDeactivate() {
    canvasGroupFadeInTween.Kill();
    canvasGroupFadeOutTween.Kill();
}

// Fades to 0 over half a second and only then runs the real hiding. Without a canvas group it
// hides at once. The panel therefore stays active for a while after this returns.
void TabbedUIPanel::Deactivate() {
    engine::CanvasGroup* g = canvasGroup.Get();
    if (!g) {
        UIPanel::Deactivate();
        return;
    }
    // The callback names the base version explicitly: a plain Deactivate() would come back here
    // and start another fade, and the panel would never be hidden.
    canvasGroupFadeOutTween =
        engine::tween::Fade(*g, 0.0f, 0.5f).OnComplete([this] { UIPanel::Deactivate(); });
}

void TabbedUIPanel::OnExitButtonClicked() {
    Deactivate();
}

void TabbedUIPanel::CreateTabs(int count) {
    tabs.clear();
    // Clearing the list destroyed the tab this pointed to, so it is reset before anything can use
    // it.
    selectedTab = nullptr;
    if (!tabButtonTemplate || !tabPanelTemplate) return;
    // Buttons and panels go into their own containers, or directly under this panel when a
    // container is not set.
    engine::Transform* buttons =
        tabButtonContainer ? &tabButtonContainer->transform() : &transform();
    engine::Transform* panels = tabPanelContainer ? &tabPanelContainer->transform() : &transform();
    for (int i = 0; i < count; ++i) {
        engine::GameObject& b = engine::Instantiate(*tabButtonTemplate, buttons);
        engine::GameObject& p = engine::Instantiate(*tabPanelTemplate, panels);
        // Names a script or a person can tell apart: "TabButton (0)", "TabPanel (0)".
        b.name = fmt::format("{} ({})", b.name, i);
        p.name = fmt::format("{} ({})", p.name, i);
        auto* button = b.GetComponent<TabButton>();
        auto* panel = p.GetComponent<TabPanel>();
        if (!button || !panel)
            engine::Debug::LogError(fmt::format(
                "screens: {}: TabbedUIPanel: the tab templates need a TabButton and a TabPanel "
                "on their roots",
                gameObject().Path()));
        auto tab = std::make_unique<UITab>(this, button, panel);
        tab->Init();
        tabs.push_back(std::move(tab));
    }
}

// The range is checked before anything changes, so a throw leaves the current selection as it was.
// With three tabs, 0 to 2 are accepted. Choosing the tab that is already selected deselects it and
// selects it again.
void TabbedUIPanel::SetSelectedTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size()))
        throw std::out_of_range(fmt::format("tab index {} is outside the {} tabs of {}", index,
                                            tabs.size(), gameObject().Path()));
    if (selectedTab) selectedTab->OnDeselected();
    selectedTab = tabs[static_cast<size_t>(index)].get();
    selectedTab->OnSelected();
}

// A tab without a panel gives an empty string, so each entry keeps the same position as its tab.
std::vector<std::string> TabbedUIPanel::TabPanelPaths() const {
    std::vector<std::string> out;
    for (const auto& t : tabs)
        out.push_back(t->Panel() ? t->Panel()->gameObject().Path() : std::string());
    return out;
}

// Finds the index by comparing pointers, as only the pointer is stored. With nothing selected no
// entry matches and the result is -1.
int TabbedUIPanel::SelectedIndex() const {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].get() == selectedTab) return static_cast<int>(i);
    return -1;
}

}  // namespace Zanfor::UI
