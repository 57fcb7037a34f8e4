// ShopTabPanel: the content of one tab of the tabbed product shop: a card per product of its
// kind. Its cards are made when the tab is initialised and refreshed each time the tab opens.
// Without an authored container it makes one ("Products") that lays the cards out in a grid.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Prefab.h"
#include "screens/ProductButton.h"
#include "screens/TabPanel.h"

namespace Zanfor::UI {

class ShopTabPanel : public TabPanel {
public:
    engine::Ref<engine::Transform> productContainer;
    std::shared_ptr<engine::Prefab> productButtonTemplate;
    std::vector<engine::Ref<ProductButton>> productButtonList;
    std::string productType;

    void Init(const std::string& kind);
    using UIPanel::Init;
    void OnInit() override;
    void OnActivate() override;
    void Rebuild() override;
    void CreateProductButtons();
    void CreateProductContainer();

    static void Describe(engine::TypeBuilder<ShopTabPanel>& t);
};

}  // namespace Zanfor::UI
