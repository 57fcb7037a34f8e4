// TabPanel: the content of one tab. Empty here; shops fill it (Rebuild) with their items.
#pragma once

#include "screens/UIPanel.h"

namespace Zanfor::UI {

class TabPanel : public UIPanel {
public:
    void OnInit() override {}
    void OnActivate() override {}
    void OnDeactivate() override {}
    virtual void Rebuild() {}

    static void Describe(engine::TypeBuilder<TabPanel>& t) { DescribeBase(t); }
};

}  // namespace Zanfor::UI
