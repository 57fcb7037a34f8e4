/*
 * Keeps one shop item's look in step with the shared GameData and carries out its selection and
 * unlock. KindOf maps an item type to the fields of its kind, which lets Refresh serve all three.
 * Refresh chooses the look from level, unlock flag and selection. An unlock sets its flag, saves,
 * then runs the matching select, which updates item data, platform and preference and refreshes
 * the button. Check stands apart from this and reports item numbers that do not fit the lists they
 * index.
 */
#include "screens/shop/ItemButton.h"

#include <fmt/format.h>

#include <map>

#include "core/BaseLevel.h"
#include "core/LevelManager.h"
#include "core/SaveLoadManager.h"
#include "economy/GameData.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/storage/PlayerPrefs.h"
#include "run/RunContext.h"
#include "run/Slicer.h"
#include "run/SushiController.h"
#include "screens/shop/SushiShopManager.h"

MAKIRUN_COMPONENT(Zanfor::ItemButton, "ItemButton")
MAKIRUN_LINT_CHECK_ON_BUILD(&Zanfor::ItemButton::Check)

namespace Zanfor {

namespace {

// What an item button needs to know of its kind.
struct ItemKind {
    IntArray& flags;
    // A copy taken when KindOf runs, unlike the flags reference beside it, so KindOf has to be
    // called again once the selection changes.
    int32_t selected;
    engine::Event<>& changed;
    const char* preference;
};

ItemKind KindOf(GameData& data, ItemType type) {
    switch (type) {
        case ItemType::sushi:
            return {data.unlockedSushies, data.selectedSushi, data.SushiChanged, "SelectedSushi"};
        case ItemType::board:
            return {data.unlockedBoards, data.selectedBoard, data.BoardChanged, "SelectedBoard"};
        case ItemType::hand:
            // Hands leave the switch and take the return below it, which also gives the function a
            // result for a value outside the three kinds.
            break;
    }
    return {data.unlockedHands, data.selectedHand, data.HandChanged, "SelectedHand"};
}

// A missing array, a negative number and a number past the end all count as not unlocked. With
// three flags, id 3 is refused before the array is read.
bool ItemUnlocked(const IntArray& flags, int32_t id) {
    return flags && id >= 0 && id < static_cast<int32_t>(flags->size()) &&
           (*flags)[static_cast<size_t>(id)] != 0;
}

// The number of the level the player is on: the current level's, or the level manager's count
// before any level is built.
int32_t CurrentLevelNumber() {
    LevelManager* manager = LevelManager::instance.Get();
    // Without a level manager the player counts as being on level 1, so items with an unlockLevel
    // of 0 are available and those with 1 or more stay locked.
    if (!manager) return 1;
    if (BaseLevel* level = manager->CurrentLevel.Get()) return level->LevelId;
    return manager->LevelIndex;
}

void ShowLook(const engine::Ref<engine::GameObject>& look, bool on) {
    if (engine::GameObject* go = look.Get()) go->SetActive(on);
}

void ShowOnPlatform(ItemType type, int32_t id) {
    SushiShopManager& shop = SushiShopManager::Instance();
    switch (type) {
        case ItemType::hand:
            shop.SetPlatformHands(id);
            break;
        case ItemType::sushi:
            shop.SetPlatformSushies(id);
            break;
        case ItemType::board:
            shop.SetPlatformBoards(id);
            break;
    }
}

}  // namespace

void ItemButton::Describe(engine::TypeBuilder<ItemButton>& t) {
    t.Field("itemType", &ItemButton::itemType).Field("buttonID", &ItemButton::buttonID);
    t.Field("use", &ItemButton::use)
        .Required()
        .Field("selected", &ItemButton::selected)
        .Required()
        .Field("ad", &ItemButton::ad)
        .Required()
        .Field("locked", &ItemButton::locked)
        .Required();
    t.Field("unlockLevel", &ItemButton::unlockLevel)
        .Field("unlockLevelText", &ItemButton::unlockLevelText)
        .Required();
    t.DumpOnly("look", [](const ItemButton& b) { return std::string(b.Look()); });
    // Authored controls find these operations by the text given here, so a changed name has to be
    // changed in the content too.
    t.Method("SetHandButton", &ItemButton::SetHandButton);
    t.Method("SetSushiButton", &ItemButton::SetSushiButton);
    t.Method("SetBoardButton", &ItemButton::SetBoardButton);
    t.Method("SelectedItems", &ItemButton::SelectedItems);
    t.Method("SelectHand", &ItemButton::SelectHand);
    t.Method("SelectSushi", &ItemButton::SelectSushi);
    t.Method("SelectBoard", &ItemButton::SelectBoard);
    t.Method("UnlockHand", &ItemButton::UnlockHand);
    t.Method("UnlockSushi", &ItemButton::UnlockSushi);
    t.Method("UnlockBoard", &ItemButton::UnlockBoard);
}

// The tests run in order of precedence because several look objects can be active at once: Refresh
// stops at locked or ad and leaves the looks below as they were.
const char* ItemButton::Look() const {
    auto on = [](const engine::Ref<engine::GameObject>& look) {
        return look && look->activeSelf();
    };
    if (on(locked)) return "locked";
    if (on(ad)) return "ad";
    if (on(selected)) return "selected";
    if (on(use)) return "use";
    return "";
}

void ItemButton::OnEnable() {
    if (!listening_) {
        listening_ = true;
        GameData& data = GameData::Instance();
        // The event is chosen by the itemType at the first enable. Changing itemType later would
        // not move the listener to another event.
        switch (itemType) {
            case ItemType::hand:
                data.HandChanged.Add(this, &ItemButton::SetHandButton);
                break;
            case ItemType::sushi:
                data.SushiChanged.Add(this, &ItemButton::SetSushiButton);
                break;
            case ItemType::board:
                data.BoardChanged.Add(this, &ItemButton::SetBoardButton);
                break;
        }
    }
    Refresh(itemType);
    // Runs after Refresh because it overrides it: the item in use is shown as selected even where
    // Refresh has just found it locked or without its unlock flag.
    SelectedItems();
}

void ItemButton::Refresh(ItemType kind) {
    if (engine::Text* text = unlockLevelText.Get())
        text->text = fmt::format("LEVEL {}", unlockLevel);
    // An item with unlockLevel 5 is still locked on level 5 (4 < 5) and becomes available on level
    // 6 (5 < 5 fails).
    if (CurrentLevelNumber() - 1 < unlockLevel) {
        ShowLook(locked, true);
        return;
    }
    ShowLook(locked, false);
    const ItemKind k = KindOf(GameData::Instance(), kind);
    if (!ItemUnlocked(k.flags, buttonID)) {
        ShowLook(ad, true);
        return;
    }
    ShowLook(ad, false);
    const bool inUse = k.selected == buttonID;
    // These two are set as a pair from one test, so an unlocked item shows one of them and never
    // both.
    ShowLook(selected, inUse);
    ShowLook(use, !inUse);
}

// The kind is fixed by the method and not read from itemType, so this belongs on a hand button; on
// another kind it would compare buttonID with the hand data.
void ItemButton::SetHandButton() {
    Refresh(ItemType::hand);
}

void ItemButton::SetSushiButton() {
    Refresh(ItemType::sushi);
}

void ItemButton::SetBoardButton() {
    Refresh(ItemType::board);
}

void ItemButton::SelectedItems() {
    // A button whose item is not in use stops here, so it leaves the platform's model alone when
    // it is enabled.
    if (KindOf(GameData::Instance(), itemType).selected != buttonID) return;
    ShowLook(selected, true);
    ShowLook(use, false);
    ShowLook(locked, false);
    ShowLook(ad, false);
    ShowOnPlatform(itemType, buttonID);
}

void ItemButton::SelectHand() {
    // The item data has to change first: SetHandButton reads the selection back from it to choose
    // between the selected and use looks.
    GameData::Instance().SelectHand(buttonID);
    SushiShopManager::Instance().SetPlatformHands(buttonID);
    SetHandButton();
    engine::PlayerPrefs::SetInt("SelectedHand", buttonID);
}

void ItemButton::SelectSushi() {
    GameData::Instance().SelectSushi(buttonID);
    SushiShopManager::Instance().SetPlatformSushies(buttonID);
    // SetLongSushi is passed no item number, so it comes after the selection is written. Without a
    // current level or a roll in it the step is skipped and the selection still stands.
    if (BaseLevel* level = RunContext::CurrentLevel())
        if (SushiController* roll = level->sushiController.Get()) roll->SetLongSushi();
    SetSushiButton();
    engine::PlayerPrefs::SetInt("SelectedSushi", buttonID);
}

void ItemButton::SelectBoard() {
    GameData::Instance().SelectBoard(buttonID);
    SushiShopManager::Instance().SetPlatformBoards(buttonID);
    // The same order as for sushi sets: the selection is written before the slicer is told to
    // change, and a level without a slicer is passed over.
    if (BaseLevel* level = RunContext::CurrentLevel())
        if (Slicer* slicer = level->slicer.Get()) slicer->SetBoardAndKnife();
    SetBoardButton();
    engine::PlayerPrefs::SetInt("SelectedBoard", buttonID);
}

namespace {
// Sets the item's flag in the progress record's own array. An item number beyond the array (a
// record from a build with fewer items) grows it rather than losing the unlock.
void SetUnlockFlag(IntArray& flags, int32_t id) {
    // A negative number would turn into a huge index in the casts below, so it is dropped here.
    if (id < 0) return;
    // flags refers to the record's own pointer, so an array created here becomes part of the
    // record that is saved next.
    if (!flags) flags = std::make_shared<std::vector<int32_t>>();
    // With 4 flags and id 6 the array grows to 7; the entries 4 and 5 in between are 0 and so stay
    // locked.
    if (static_cast<size_t>(id) >= flags->size()) flags->resize(static_cast<size_t>(id) + 1, 0);
    (*flags)[static_cast<size_t>(id)] = 1;
}
}  // namespace

void ItemButton::UnlockHand() {
    // The flag goes in before SelectHand, whose refresh would otherwise still find the item not
    // unlocked and show the ad look.
    SetUnlockFlag(GameData::Instance().unlockedHands, buttonID);
    SaveLoadManager::Save();
    SelectHand();
}

void ItemButton::UnlockSushi() {
    SetUnlockFlag(GameData::Instance().unlockedSushies, buttonID);
    SaveLoadManager::Save();
    SelectSushi();
}

void ItemButton::UnlockBoard() {
    SetUnlockFlag(GameData::Instance().unlockedBoards, buttonID);
    SaveLoadManager::Save();
    SelectBoard();
}

void ItemButton::Check(engine::GameObject& root, const std::string& file,
                       std::vector<std::string>& faults) {
    std::vector<ItemButton*> items;
    root.GetComponentsInChildren<ItemButton>(items, true);
    if (items.empty()) return;
    // Each kind numbers its items from 0 on its own, so range and duplicates are judged within a
    // kind.
    std::map<ItemType, std::vector<const ItemButton*>> byKind;
    for (const ItemButton* item : items) byKind[item->itemType].push_back(item);
    std::vector<SushiShopManager*> displays;
    root.GetComponentsInChildren<SushiShopManager>(displays, true);
    for (const auto& [type, kind] : byKind) {
        const std::string typeName = type == ItemType::sushi   ? "sushi"
                                     : type == ItemType::board ? "board"
                                                               : "hand";
        const int32_t count = static_cast<int32_t>(kind.size());
        std::map<int32_t, const ItemButton*> seen;
        for (const ItemButton* item : kind) {
            const auto fault = [&](const std::string& what) {
                // The error object is built only for its message and is not thrown, so one run can
                // collect several faults.
                faults.push_back(engine::ContentError(file, item->gameObject().Path(),
                                                      "ItemButton.buttonID", what)
                                     .what());
            };
            const int32_t id = item->buttonID;
            // With four hands, 0 to 3 pass and 4 is reported. As the range is as long as the list,
            // a gap in the numbers always comes with a duplicate or an out-of-range number, so
            // gaps need no test of their own.
            if (id < 0 || id >= count) {
                fault(
                    fmt::format("{} is not the number of one of this shop's {} {} items (0 to {})",
                                id, count, typeName, count - 1));
                // A number out of range skips the tests below, so one wrong number gives one
                // fault.
                continue;
            }
            // emplace keeps the first holder of a number, so if three items share number 2, the
            // second and the third both name the first.
            if (auto [it, fresh] = seen.emplace(id, item); !fresh)
                fault(fmt::format("{} is also the number of {}", id,
                                  it->second->gameObject().Path()));
            // With no display under this root the loop does not run, and a file holding only
            // buttons gets just the range and duplicate tests.
            for (const SushiShopManager* display : displays) {
                const auto& models = type == ItemType::sushi   ? display->platformSushies
                                     : type == ItemType::board ? display->platformBoards
                                                               : display->platformHands;
                // Five sushi items against four models pass the range test, but id 4 is reported
                // here because its model would be missing.
                if (id >= static_cast<int32_t>(models.size()))
                    fault(fmt::format("{} has no model in {}'s {} list ({} of them)", id,
                                      display->gameObject().Path(), typeName, models.size()));
            }
        }
    }
}

}  // namespace Zanfor
