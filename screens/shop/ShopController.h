// ShopController: the tabs of the cosmetic shop (hands, sushi sets, boards). Opening a tab shows
// its highlight, its item panel and its kind's models on the platform, and hides the others';
// tab -1 closes them all. The rest of
// the game reaches the shop through the static Instance (the shop-loop reward opens and searches
// it by object name).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Zanfor {

class ShopController : public engine::Component {
public:
    static inline engine::Ref<ShopController> Instance;

    std::vector<engine::Ref<engine::GameObject>> tabs;

    void Init();
    void OpenTab(int32_t id);
    void CloseAllTabs();
    // The open tab's number, -1 when none is open (for the dump and for tests).
    int32_t OpenTabIndex() const;

    static void Describe(engine::TypeBuilder<ShopController>& t);
};

}  // namespace Zanfor
