// A player on level 10 opens the cosmetic shop, takes the second sushi set and the second board
// for free, closes the shop and plays: the runner carries the new roll on the new board, and the
// pieces cut from it are of the new set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/SaveRecord.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/FreshDir.h"
#include "tests/support/SampleSaves.h"
#include "tests/support/Scenario.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const std::string kItemShop = "/Canvas/MainMenuUI/ItemShop";
const std::string kRunner = "/LoopLevel10/Content/Runner";

TEST(ShopScenario, ItemsTakenInTheShopAreTheOnesTheRunUses) {
    const fs::path data = test::FreshDir("shop-scenario");
    Zanfor::Save save = test::TablesZeroAndTwoSave();
    save.LevelId = 10;
    ASSERT_TRUE(test::WriteSave(data, save));
    const std::string sushi = kItemShop + "/Sheet/Panels/Sushies/Scroll/Viewport/Grid/Sushi02";
    const std::string board = kItemShop + "/Sheet/Panels/Boards/Scroll/Viewport/Grid/Board02";
    auto r = test::RunScenario(R"({"dt": 0.0166667, "seed": 1, "steps": [
        {"waitFor": {"state": "MAIN_MENU"}, "timeout": 10},
        {"click": "/Canvas/MainMenuUI/Content/Group/ShopButton"},
        {"click": ")" + kItemShop + R"(/Sheet/Tabs/SushiTab"}, {"frames": 2},
        {"click": ")" + sushi + R"(/Ad"},
        {"click": ")" + kItemShop + R"(/Sheet/Tabs/BoardsTab"}, {"frames": 2},
        {"click": ")" + board + R"(/Ad"}, {"frames": 2},
        {"dump": "taken.json"},
        {"click": ")" + kItemShop + R"(/Header/ExitButton"}, {"frames": 2},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
        {"waitFor": {"state": "PLAY"}, "timeout": 2},
        {"wait": 16}, {"dump": "sliced.json"}, {"quit": true}]})",
                               {"--data-dir", data.string()}, "shop");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(r.folder / "taken.json");
    const Json shop = Json::parse(in, nullptr, false);
    ASSERT_FALSE(shop.is_discarded());

    EXPECT_EQ(test::FindComponent(shop, sushi, "ItemButton")["look"], "selected");
    EXPECT_EQ(test::FindComponent(shop, board, "ItemButton")["look"], "selected");
    const Json& items = test::FindComponent(shop, "/Managers/GameData", "GameData");
    EXPECT_EQ(items["selectedSushi"], 1);
    EXPECT_EQ(items["selectedBoard"], 1);
    EXPECT_EQ(items["unlockedSushies"][1], 1);
    EXPECT_EQ(items["unlockedBoards"][1], 1);
    EXPECT_TRUE(test::Shown(shop, "/ShopDisplay/Turntable/BoardModels/Boards/Board02"));
    EXPECT_FALSE(test::Shown(shop, "/ShopDisplay/Turntable/BoardModels/Boards/Board01"));
    // The level in the menu changed with the choice, before any run.
    EXPECT_TRUE(test::Shown(shop, kRunner + "/Roll/LongSushi/LongSushi02"));
    EXPECT_FALSE(test::Shown(shop, kRunner + "/Roll/LongSushi/LongSushi01"));
    EXPECT_TRUE(test::Shown(shop, kRunner + "/Station/Boards/Board02"));
    EXPECT_TRUE(test::Shown(shop, kRunner + "/Station/Knives/Knife02"));

    // Sliced: every cut piece wears the second set.
    int pieces = 0;
    for (const auto& o : r.dump["objects"]) {
        const std::string path = o["path"];
        if (!path.ends_with("/Set02")) continue;
        if (path.find("/Runner/Hand/") != std::string::npos) continue;  // the head piece
        ++pieces;
        EXPECT_TRUE(o["active"].get<bool>()) << path;
        const std::string first = path.substr(0, path.size() - 6) + "/Set01";
        EXPECT_FALSE(test::Shown(r.dump, first)) << first;
    }
    EXPECT_GE(pieces, 3) << "the roll was sliced";
    fs::remove_all(data);
}

}  // namespace
