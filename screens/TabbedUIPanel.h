// TabbedUIPanel: a panel with a row of tab buttons and one content panel per tab, exactly one
// of which is shown. The tabs are made from two templates when the panel is initialised; each
// opening fades the panel in and selects the first tab again; closing fades it out and hides it
// only when the fade has finished. Shops derive from it.
#pragma once

#include <memory>
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/TabButton.h"
#include "screens/TabPanel.h"
#include "screens/UIPanel.h"
#include "screens/UITab.h"

namespace Zanfor::UI {

class TabbedUIPanel : public UIPanel {
public:
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::RectTransform> tabButtonContainer;
    engine::Ref<engine::RectTransform> tabPanelContainer;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::shared_ptr<engine::Prefab> tabButtonTemplate;
    std::shared_ptr<engine::Prefab> tabPanelTemplate;
    std::vector<std::unique_ptr<UITab>> tabs;
    UITab* selectedTab = nullptr;
    engine::Tween canvasGroupFadeInTween;
    engine::Tween canvasGroupFadeOutTween;

    const std::vector<std::unique_ptr<UITab>>& Tabs() const { return tabs; }

    void OnInit() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Deactivate() override;
    virtual void OnExitButtonClicked();
    virtual void CreateTabs(int count);
    // Throws std::out_of_range for an index outside the tabs.
    virtual void SetSelectedTab(int index);

    static void Describe(engine::TypeBuilder<TabbedUIPanel>& t) { DescribeTabbed(t); }

    template <class T>
    static void DescribeTabbed(engine::TypeBuilder<T>& t) {
        DescribeBase(t);
        t.Field("exitButton", &T::exitButton)
            .Required()
            .Field("tabButtonContainer", &T::tabButtonContainer)
            .Required()
            .Field("tabPanelContainer", &T::tabPanelContainer)
            .Required()
            .Field("canvasGroup", &T::canvasGroup)
            .Required()
            .Field("tabButtonTemplate", &T::tabButtonTemplate)
            .Required()
            .Field("tabPanelTemplate", &T::tabPanelTemplate)
            .Required()
            .DumpOnly("tabs", [](const T& p) { return p.TabPanelPaths(); })
            .DumpOnly("selectedTab", [](const T& p) { return p.SelectedIndex(); });
    }

    // For the dump: each tab's panel, and which tab is selected (-1 for none).
    std::vector<std::string> TabPanelPaths() const;
    int SelectedIndex() const;

private:
    bool exitListening_ = false;
};

}  // namespace Zanfor::UI
