// ItemButton: one cosmetic item (a hand, a sushi set or a board) in the shop's item lists.
//
// It shows one of four looks, by precedence: locked (the current level has not passed the item's
// unlockLevel; a padlock and "LEVEL n"), ad (available but not yet unlocked; the free unlock),
// selected (the item in use) and use (unlocked, a tap selects it). The looks are child objects of
// the authored button; their controls call the select and unlock operations by name (the use
// look selects, the ad look unlocks), and the shop-loop reward binds an unlock to its own button.
//
// Selecting writes the item data (which saves and raises the kind's change event, so every
// button of the kind refreshes), shows the item on the shop's platform, stores the selection in
// the preferences, and for sushi sets and boards puts the new roll or board and knife into the
// current level at once. Unlocking sets the item's flag in the progress record, saves, and
// selects it.
//
// A button listens to its kind's change event from the first time it is enabled for as long as
// it exists, hidden or not, so a list is right the moment the shop opens. It listens once: an
// item shown and hidden with every visit to the shop must not pile up one listener per visit.
#pragma once

#include <cstdint>
#include <vector>

#include "economy/ItemType.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Zanfor {

class ItemButton : public engine::Component {
public:
    ItemType itemType = ItemType::hand;
    int32_t buttonID = 0;
    engine::Ref<engine::GameObject> use;
    engine::Ref<engine::GameObject> selected;
    engine::Ref<engine::GameObject> ad;
    engine::Ref<engine::GameObject> locked;
    int32_t unlockLevel = 0;
    engine::Ref<engine::Text> unlockLevelText;

    void OnEnable() override;

    void SetHandButton();
    void SetSushiButton();
    void SetBoardButton();
    void SelectedItems();
    void SelectHand();
    void SelectSushi();
    void SelectBoard();
    void UnlockHand();
    void UnlockSushi();
    void UnlockBoard();

    // The look the button shows now ("locked", "ad", "selected", "use"; "" with none), for the
    // dump and for tests.
    const char* Look() const;

    static void Describe(engine::TypeBuilder<ItemButton>& t);
    // Every item's number indexes its kind's lists (the shop's items, the display's models, the
    // unlock flags of the save): it must lie within the shop's items of its kind, once each, and
    // within the display's models where a file holds both.
    static void Check(engine::GameObject& root, const std::string& file,
                      std::vector<std::string>& faults);

private:
    void Refresh(ItemType kind);
    bool listening_ = false;
};

}  // namespace Zanfor
