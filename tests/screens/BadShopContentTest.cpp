// A main menu and a shop whose content lost references: the linter names file, object and field
// of each, start-up reports the same, and the menu and the shop go on without those elements.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/StartupHooks.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLint.h"
#include "engine/content/ContentLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/MainMenuUI.h"
#include "screens/UIManager.h"
#include "screens/shop/ShopController.h"
#include "screens/shop/SushiShopManager.h"
#include "tests/support/EngineTest.h"

using namespace Zanfor;
namespace fs = std::filesystem;

namespace {

const fs::path kBrokenShop = fs::path(MAKIRUN_TEST_DIR) / "screens" / "fixtures" / "broken_shop";

// Gives the linter's line for an empty reference in BrokenMenu.json, the one prefab these
// expectations are about.
std::string Missing(const std::string& object, const std::string& field) {
    return "prefabs/BrokenMenu.json: " + object + ": " + field +
           ": not set; the screen goes on without this element";
}

class BadShopContent : public test::EngineTest {
protected:
    // True if some logged line contains the needle at any place, so callers can leave out the end
    // of a line.
    bool LoggedLine(const std::string& needle) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            return l.find(needle) != std::string::npos;
        });
    }
};

TEST_F(BadShopContent, TheLinterNamesFileObjectAndFieldOfEachMissingReference) {
    const auto report = engine::ContentLint::Run(kBrokenShop);
    // Compared as a list, so the order counts too: the menu's own fields come first, then those of
    // the objects below it.
    EXPECT_EQ(report.faults,
              (std::vector<std::string>{
                  Missing("/BrokenMenu", "MainMenuUI.SettingsPanel"),
                  Missing("/BrokenMenu", "MainMenuUI.sushiParent"),
                  Missing("/BrokenMenu", "MainMenuUI.exitSushiShopButton"),
                  Missing("/BrokenMenu", "MainMenuUI.incomeUpgradeButton"),
                  Missing("/BrokenMenu/Content/Settings", "SettingsPanel.vibrationButtonImage"),
                  Missing("/BrokenMenu/Content/Settings", "SettingsPanel.audioOffSprite"),
                  Missing("/BrokenMenu/Shop", "ShopController.tabs"),
                  Missing("/BrokenMenu/Shop/Item", "ItemButton.ad"),
                  Missing("/BrokenMenu/Shop/Item", "ItemButton.unlockLevelText"),
                  Missing("/BrokenMenu/Shop/List", "ScrollViewController.viewport"),
                  Missing("/BrokenMenu/Shop/List", "ScrollViewController.pageDots")}));
}

TEST_F(BadShopContent, StartUpReportsTheSameAndTheMenuAndShopGoOnWithoutThoseElements) {
    engine::ContentLoader::LoadAll(kBrokenShop);
    GameManager& gm = GameManager::Instance();
    gm.SetEnabled(false);
    gm.Stats = std::make_shared<PlayerStats>();

    // A shop manager the scene left bare.
    engine::CreateGameObject("SushiShopManager").AddComponent<SushiShopManager>();
    // The shop's start-up step runs once the bare manager exists, since it reports on what it
    // finds in the scene.
    StartupHooks::Run(StartupHooks::Step::Shop);
    for (const char* field : {"shopController", "shopCamera", "itemPanels", "platformHands",
                              "platformSushies", "platformBoards", "platformParents"})
        EXPECT_TRUE(LoggedLine("shop: scene: /SushiShopManager: SushiShopManager." +
                               std::string(field) + ": not set"))
            << field << "\n"
            << ::testing::PrintToString(log);

    engine::GameObject& canvas = engine::CreateGameObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("BrokenMenu");
    ASSERT_TRUE(prefab);
    // The menu goes under the canvas, so the log names it by its scene path, /Canvas/BrokenMenu,
    // and not by its prefab file.
    auto* menu = engine::Instantiate(*prefab, &canvas.transform()).GetComponent<MainMenuUI>();
    UIManager& ui = UIManager::Instance();
    ui.MainMenuUI = menu;
    ui.Init();
    ui.EndInit();
    EXPECT_TRUE(LoggedLine("screens: scene: /Canvas/BrokenMenu: MainMenuUI.sushiParent: not set"));
    EXPECT_TRUE(
        LoggedLine("screens: scene: /Canvas/BrokenMenu/Shop: ShopController.tabs: not set"));
    // The shop registers itself as the current instance although its tabs are missing.
    EXPECT_EQ(ShopController::Instance.Get(), menu->_shopController.Get());

    // What is there still works; what is missing is left out.
    gm.ChangeState(GameState::MAIN_MENU);
    EXPECT_TRUE(menu->IsActive);
    menu->SetLevelText(7);
    EXPECT_EQ(menu->LevelText->text, "Level 7");
    // SettingsPanel is one of the menu's missing references, so opening and closing it has nothing
    // to show; the two calls pass by returning.
    menu->OpenSettingsMenu();
    menu->CloseSettingsMenu();
    // Opening the shop sets the game's flag and hides the menu's group, and leaving it must undo
    // both.
    menu->ShowShop();
    EXPECT_TRUE(gm.shopOpen);
    EXPECT_FALSE(menu->canvasGroup->gameObject().activeSelf());
    menu->ExitShop();
    EXPECT_FALSE(gm.shopOpen);
    EXPECT_TRUE(menu->canvasGroup->gameObject().activeSelf());
    menu->ShowBistro();  // no level: only the menu's own part of the view
    EXPECT_TRUE(gm.bistroOpen);
    menu->ExitBistro();
    EXPECT_FALSE(gm.bistroOpen);
    // Two more frames, so that the per-frame code of menu and shop runs with the missing
    // references as well.
    Frames(2);
}

// An item's number indexes its kind's lists (the unlock flags, the display's models): one out of
// the shop's own items of its kind, or given twice, is refused before a tap could grow a save's
// list to that number.
TEST_F(BadShopContent, ItemNumbersOutsideTheShopsItemsOfTheirKindAreRefused) {
    const fs::path dir = fs::path(::testing::TempDir()) / "makirun-item-numbers";
    // Leftovers of an earlier run would be linted along with the new file, so the folder is
    // emptied first.
    fs::remove_all(dir);
    fs::create_directories(dir / "prefabs");
    std::string items;
    // Four hands, one sushi and one board, named I0 to I5 by their place here. I2 repeats the
    // number of I1, I3 has the largest int32 and I5 is below zero; I0, I1 and I4 are valid.
    const std::pair<const char*, long long> placed[] = {
        {"hand", 0}, {"hand", 1}, {"hand", 1}, {"hand", 2147483647}, {"sushi", 0}, {"board", -1}};
    // Doubled braces come out of fmt as single ones, and every item but the first gets a comma in
    // front, which keeps the array valid JSON.
    for (size_t i = 0; i < std::size(placed); ++i)
        items += fmt::format(R"({}{{"name": "I{}", "components": [{{"type": "ItemButton",
            "itemType": "{}", "buttonID": {}}}]}})",
                             i ? ", " : "", i, placed[i].first, placed[i].second);
    std::ofstream(dir / "prefabs" / "Shop.json")
        << R"({"name": "Shop", "children": [)" + items + "]}";
    std::vector<std::string> numbers;
    // The items have none of their references set, which the linter reports too, so the lines
    // about numbers are picked out.
    for (const std::string& f : engine::ContentLint::Run(dir).faults)
        if (f.find("ItemButton.buttonID") != std::string::npos) numbers.push_back(f);
    // The range comes from how many items of the kind there are, repeated ones included: 4 hands
    // allow 0 to 3, 1 board allows 0. A repeated number is reported at the later item, which names
    // the earlier one.
    EXPECT_EQ(numbers,
              (std::vector<std::string>{
                  "prefabs/Shop.json: /Shop/I2: ItemButton.buttonID: 1 is also the number of "
                  "/Shop/I1",
                  "prefabs/Shop.json: /Shop/I3: ItemButton.buttonID: 2147483647 is not the number "
                  "of one of this shop's 4 hand items (0 to 3)",
                  "prefabs/Shop.json: /Shop/I5: ItemButton.buttonID: -1 is not the number of one "
                  "of this shop's 1 board items (0 to 0)"}));
}

}  // namespace
