// SushiShopManager: the cosmetic shop's 3D display. It holds the shop's camera, the item panel
// of each tab and the display model of every hand, sushi set and board, and shows on the
// turning platform the one model of a kind it is asked for. The models of a kind stand under one
// parent per tab (`platformParents`), shown with its tab, so the platform carries only the kind
// the player is looking at.
//
// It starts with the game's shop step: the step reports every reference the scene left empty
// (file, object, field) and the shop goes on without that element, then makes the shop
// controller the one the rest of the game reaches.
#pragma once

#include <cstdint>
#include <vector>

#include "core/IManager.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Singleton.h"

namespace Zanfor {

class ShopController;

class SushiShopManager : public Singleton<SushiShopManager>, public IManager {
public:
    engine::Ref<ShopController> shopController;
    engine::Ref<engine::GameObject> shopCamera;
    std::vector<engine::Ref<engine::GameObject>> itemPanels;
    std::vector<engine::Ref<engine::GameObject>> platformHands;
    std::vector<engine::Ref<engine::GameObject>> platformSushies;
    std::vector<engine::Ref<engine::GameObject>> platformBoards;
    std::vector<engine::Ref<engine::GameObject>> platformParents;

    void Init() override {}
    void EndInit() override {}

    // Shows the model of item `id` and hides the others of its kind; an id outside the list
    // hides them all.
    void SetPlatformHands(int32_t id);
    void SetPlatformSushies(int32_t id);
    void SetPlatformBoards(int32_t id);

    static void Describe(engine::TypeBuilder<SushiShopManager>& t);
};

}  // namespace Zanfor
