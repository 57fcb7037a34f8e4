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
#include "platform/content/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Singleton.h"
#include "screens/AuthoredReferences.h"

namespace Zanfor {

class ShopController;

class SushiShopManager : public Singleton<SushiShopManager>,
                         public IManager,
                         public AuthoredReferences {
public:
    platform::Ref<ShopController> shopController;
    platform::Ref<platform::GameObject> shopCamera;
    std::vector<platform::Ref<platform::GameObject>> itemPanels;
    std::vector<platform::Ref<platform::GameObject>> platformHands;
    std::vector<platform::Ref<platform::GameObject>> platformSushies;
    std::vector<platform::Ref<platform::GameObject>> platformBoards;
    std::vector<platform::Ref<platform::GameObject>> platformParents;

    void Init() override {}
    void EndInit() override {}

    // Shows the model of item `id` and hides the others of its kind; an id outside the list
    // hides them all.
    void SetPlatformHands(int32_t id);
    void SetPlatformSushies(int32_t id);
    void SetPlatformBoards(int32_t id);

    void RequiredReferences(std::vector<RequiredReference>& out) const override;

    static void Describe(platform::TypeBuilder<SushiShopManager>& t);
};

}  // namespace Zanfor
