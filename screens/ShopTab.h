// ShopTab: one category of the tabbed product shop: its button is titled with the kind
// ("Currency", "Skin") and shows the kind's icon; its panel holds the kind's products.
#pragma once

#include <string>
#include <vector>

#include "economy/ShopManager.h"
#include "screens/UITab.h"

namespace Zanfor::UI {

class ShopTabPanel;

class ShopTab : public UITab {
public:
    std::vector<Shop::ProductRef> products;
    std::string productType;

    ShopTab(TabbedUIPanel* owner, TabButton* button, TabPanel* panel, std::string productType);

    void Init() override;
    void Rebuild();
};

}  // namespace Zanfor::UI
