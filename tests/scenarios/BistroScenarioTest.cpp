// The first level played by a player who owns tables 0 and 2: the runner waits at the bistro,
// the sell button serves the chain's last piece to table 0 and the third from last to table 2,
// each pays its price and the table's bonus, and the run goes on to the level end. Once by a
// player past the tutorial, once by a new player, whose first play shows the tutorial and whose
// first fresh touch ends it for good.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/SaveRecord.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/FreshDir.h"
#include "tests/support/SampleSaves.h"
#include "tests/support/Scenario.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const std::string kSell = "/Canvas/GameUI/Content/RestaurantParent/SellButton";
const std::string kBistro = "/StartLevel01/Content/Bistro";
const std::string kCarriage = "/StartLevel01/Content/Runner/Carriage";
const std::string kHead = "/StartLevel01/Content/Runner/Hand/Player";

fs::path DataWith(const std::string& name, const Zanfor::Save& save) {
    const fs::path dir = test::FreshDir("bistro-" + name);
    EXPECT_TRUE(test::WriteSave(dir, save));
    return dir;
}

bool Active(const Json& dump, const std::string& path) {
    const Json& o = test::FindObject(dump, path);
    return !o.is_null() && o["active"].get<bool>();
}

// The stop from the sell button's appearance to the dump "served.json" 0.7 s after its tap.
std::string BistroSteps() {
    return R"({"waitFor": {"active": ")" + kSell + R"("}, "timeout": 120},
        {"dump": "at-bistro.json"},
        {"click": ")" +
           kSell + R"("},
        {"waitFor": {"inactive": ")" +
           kSell + R"("}, "timeout": 1},
        {"wait": 0.7}, {"dump": "served.json"},
        {"waitFor": {"state": "END_GAME_COMPLETE"}, "timeout": 120})";
}

// The prices of the chain's pieces (head left out) when the runner waits at the bistro. They are
// all one price in an idle first level; the amounts paid below are reckoned from it.
int ChainPrice(const Json& at) {
    std::set<int> prices;
    for (const auto& o : at["objects"]) {
        if (o["path"] != kCarriage + "/Piece") continue;
        for (const auto& c : o["components"])
            if (c["type"] == "Piece") prices.insert(c["sushiPrice"].get<int>());
    }
    EXPECT_EQ(prices.size(), 1u) << "the pieces of an idle run differ in price";
    return prices.empty() ? 0 : *prices.begin();
}

// Waiting, then served: tables 0 and 2 got the last and the third from last entry of the chain,
// each lies on its table's plate carrying the table's level-1 bonus (base + 2 x 1), and the
// balance rose by exactly what the rules pay: each served piece its price (its price before the
// stop plus the table's bonus) on landing, and each table its bonus once more. Returns the
// chain's length at the stop.
size_t ExpectServedToTablesZeroAndTwo(const Json& at, const Json& served) {
    // Waiting: stopped, the bought tables shown, table 1 next, the camera on the bistro.
    const Json& follower =
        test::FindComponent(at, "/StartLevel01/Content/Runner", "SplineFollower");
    EXPECT_EQ(follower["followSpeed"], 0.0);
    EXPECT_TRUE(Active(at, kBistro + "/Tables/Table0"));
    EXPECT_FALSE(Active(at, kBistro + "/Tables/Table1"));
    EXPECT_TRUE(Active(at, kBistro + "/Tables/Table2"));
    EXPECT_TRUE(Active(at, kBistro + "/RestaurantCam"));
    // The HUD's bar: most of the way along the track, not yet at its end.
    const Json& hudAt = test::FindComponent(at, "/Canvas/GameUI", "GameUI");
    EXPECT_GT(hudAt["levelProgress"].get<double>(), 0.5);
    EXPECT_LT(hudAt["levelProgress"].get<double>(), 0.95);
    EXPECT_TRUE(Active(at, kBistro + "/IngameCanvas"));
    // 100 < 300, and no advertisement can be watched in this build: the padlock and its price.
    EXPECT_TRUE(Active(at, kBistro + "/IngameCanvas/Slot1/LockedButton"));
    EXPECT_FALSE(Active(at, kBistro + "/IngameCanvas/Slot1/AdButton"));
    EXPECT_FALSE(Active(at, kBistro + "/IngameCanvas/Slot1/MoneyButton"));
    EXPECT_TRUE(Active(at, kBistro + "/IngameCanvas/Slot4/LockedButton"));

    const size_t n = test::FindComponent(at, kCarriage, "CarriageController")["pieces"].size();
    EXPECT_GE(n, 4u) << "the idle run reaches the bistro with a chain";
    if (n < 4) return n;
    const int price = ChainPrice(at);

    // Served: the list keeps its entries; the last and the third from last now lie in the
    // bistro, the one between them (table 1 is not bought) and the head stay in the chain.
    const Json& list = test::FindComponent(served, kCarriage, "CarriageController")["pieces"];
    EXPECT_EQ(list.size(), n);
    if (list.size() != n) return n;
    const std::string inBistro = kBistro + "/Piece";
    EXPECT_EQ(list[n - 1], inBistro);
    EXPECT_NE(list[n - 2], inBistro);
    EXPECT_EQ(list[n - 3], inBistro);
    EXPECT_EQ(list[0], kHead);

    struct Expect {
        const char* table;
        int bonus;
        bool found = false;
    };
    Expect tables[] = {{"Table0", 10 + 2}, {"Table2", 20 + 2}};
    int servedCount = 0;
    for (const auto& o : served["objects"]) {
        if (o["path"] != inBistro) continue;
        ++servedCount;
        const Json* piece = nullptr;
        for (const auto& c : o["components"])
            if (c["type"] == "Piece") piece = &c;
        EXPECT_NE(piece, nullptr);
        if (!piece) continue;
        for (Expect& e : tables) {
            const Json& spot =
                test::FindObject(served, kBistro + "/Tables/" + e.table + "/SushiPosition");
            if (std::abs(o["position"][2].get<double>() - spot["position"][2].get<double>()) > 0.05)
                continue;
            e.found = true;
            EXPECT_NEAR(o["position"][0].get<double>(), spot["position"][0].get<double>(), 0.05);
            EXPECT_TRUE((*piece)["levelEndTable"].get<bool>()) << e.table;
            EXPECT_EQ((*piece)["levelEndTableBonusPrice"], e.bonus) << e.table;
            EXPECT_EQ((*piece)["sushiPrice"], price + e.bonus) << e.table;
            EXPECT_EQ(
                test::FindComponent(served, kBistro + "/Tables/" + e.table, "Table")["bonusPrice"],
                e.bonus);
        }
    }
    EXPECT_EQ(servedCount, 2);
    for (const Expect& e : tables) EXPECT_TRUE(e.found) << "nothing served on " << e.table;
    // (price + 12) + 12 for table 0, (price + 22) + 22 for table 2.
    EXPECT_EQ(test::Balance(served) - test::Balance(at), 2 * price + 2 * 12 + 2 * 22);
    return n;
}

TEST(BistroScenario, BoughtTablesAreServedFromTheChainsTailAndPay) {
    const fs::path data = DataWith("served", test::TablesZeroAndTwoSave());
    auto r = test::RunScenario(R"({"dt": 0.0166667, "seed": 1, "steps": [
        {"waitFor": {"state": "MAIN_MENU"}, "timeout": 10},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
        )" + BistroSteps() + "]}",
                               {"--data-dir", data.string()}, "bistro");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Json at = test::ReadDump(r.folder / "at-bistro.json");
    EXPECT_FALSE(Active(at, "/Canvas/GameUI/Content/SwipeHand")) << "past the tutorial";
    ExpectServedToTablesZeroAndTwo(at, test::ReadDump(r.folder / "served.json"));

    // After the tap: steering off for good, and the level completes.
    const Json& runner =
        test::FindComponent(r.dump, "/StartLevel01/Content/Runner", "PlayerController");
    EXPECT_FALSE(runner["shouldMove"].get<bool>());
    EXPECT_EQ(r.dump["state"], "END_GAME_COMPLETE");
    EXPECT_NEAR(
        test::FindComponent(r.dump, "/Canvas/GameUI", "GameUI")["levelProgress"].get<double>(), 1.0,
        0.01)
        << "the bar full at the level end";
    fs::remove_all(data);
}

// A new player (TutorialMode 1) who owns tables 0 and 2: half a second into the first play the
// hand sweeps and the card shows; the first fresh touch ends the tutorial at once in memory
// (the card fades out), the run goes on through the bistro as above to the level end, every
// remaining piece pays its price on its plate, and the save written at the end says the
// tutorial is done.
TEST(BistroScenario, ANewPlayersFirstRunShowsTheTutorialThenServesTheBoughtTables) {
    Zanfor::Save save = test::TablesZeroAndTwoSave();
    save.TutorialMode = 1;
    const fs::path data = DataWith("first-play", save);
    const std::string hand = "/Canvas/GameUI/Content/SwipeHand";
    const std::string card = "/Canvas/GameUI/Content/TutorialPanel";
    auto r = test::RunScenario(R"({"dt": 0.0166667, "seed": 1, "steps": [
        {"waitFor": {"state": "MAIN_MENU"}, "timeout": 10},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
        {"dump": "playing.json"},
        {"waitFor": {"active": ")" +
                                   hand + R"("}, "timeout": 2},
        {"dump": "tutorial.json"},
        {"wait": 0.5},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
        {"dump": "touched.json"},
        {"wait": 0.3}, {"dump": "faded.json"},
        )" + BistroSteps() + "]}",
                               {"--data-dir", data.string()}, "bistro-first-play");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto tutorialMode = [](const Json& dump) {
        return test::FindComponent(dump, "/Managers/GameManager",
                                   "GameManager")["Stats"]["TutorialMode"];
    };
    auto tutorialActive = [](const Json& dump) {
        return test::FindComponent(dump, "/Managers/TutorialManager",
                                   "TutorialManager")["isTutorialActive"];
    };

    // The tap that starts the run is not the one that ends the tutorial: nothing shows yet.
    const Json playing = test::ReadDump(r.folder / "playing.json");
    EXPECT_EQ(playing["state"], "PLAY");
    EXPECT_FALSE(Active(playing, hand));
    EXPECT_EQ(tutorialMode(playing), 1);

    const Json tutorial = test::ReadDump(r.folder / "tutorial.json");
    EXPECT_EQ(tutorial["state"], "PLAY");
    EXPECT_TRUE(Active(tutorial, hand));
    EXPECT_TRUE(Active(tutorial, card));
    EXPECT_EQ(tutorialActive(tutorial), true);
    EXPECT_EQ(tutorialMode(tutorial), 1);
    EXPECT_NEAR(tutorial["time"].get<double>() - playing["time"].get<double>(), 0.5, 0.05)
        << "the tutorial starts half a second into the run";

    const Json touched = test::ReadDump(r.folder / "touched.json");
    EXPECT_FALSE(Active(touched, hand));
    EXPECT_TRUE(Active(touched, card)) << "the card fades out over 0.25 s";
    EXPECT_EQ(tutorialActive(touched), false);
    EXPECT_EQ(tutorialMode(touched), 0) << "done in memory at once";
    const Json faded = test::ReadDump(r.folder / "faded.json");
    EXPECT_FALSE(Active(faded, card));
    EXPECT_FALSE(Active(faded, hand));

    const Json at = test::ReadDump(r.folder / "at-bistro.json");
    const Json served = test::ReadDump(r.folder / "served.json");
    EXPECT_FALSE(Active(at, hand)) << "the tutorial never comes back";
    EXPECT_EQ(tutorialMode(at), 0);
    const size_t n = ExpectServedToTablesZeroAndTwo(at, served);

    // The level end: the pieces left in the chain (the head and the two served ones aside) land
    // on the plates, each paying its price, and the level is complete.
    EXPECT_EQ(r.dump["state"], "END_GAME_COMPLETE");
    const Json& end =
        test::FindComponent(r.dump, "/StartLevel01/Content/LevelEnd", "LevelEndController");
    ASSERT_GE(n, 4u);
    EXPECT_EQ(end["plateIndex"], n - 3);
    EXPECT_EQ(test::Balance(r.dump) - test::Balance(served),
              static_cast<int>(n - 3) * ChainPrice(at));
    EXPECT_EQ(test::FindComponent(at, "/StartLevel01", "LevelController")["IsActive"], true);
    EXPECT_EQ(test::FindComponent(r.dump, "/StartLevel01", "LevelController")["IsActive"], false)
        << "ended";

    // The save written at the end: the tutorial done, the tables kept, the balance as played.
    std::string bytes;
    ASSERT_TRUE(engine::ReadFile(data / "save.dat", bytes));
    const Zanfor::Save saved = Zanfor::ParseSave(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(saved.TutorialMode, 0);
    ASSERT_TRUE(saved.unlockedTables);
    EXPECT_EQ(*saved.unlockedTables, (std::vector<int32_t>{1, 0, 1, 0, 0}));
    EXPECT_EQ(saved.Balance, test::Balance(r.dump));
    fs::remove_all(data);
}

}  // namespace
