// The first level played by a player who owns tables 0 and 2: the runner waits at the bistro,
// the sell button serves the chain's last piece to table 0 and the third from last to table 2,
// each pays its price and the table's bonus, and the run goes on to the level end.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/SaveRecord.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/SampleSaves.h"
#include "tests/support/Scenario.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const char* const kSell = "/Canvas/GameUI/Content/RestaurantParent/SellButton";
const std::string kBistro = "/StartLevel01/Content/Bistro";

fs::path DataWithTables(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("makirun-bistro-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    EXPECT_TRUE(test::WriteSave(dir, test::TablesZeroAndTwoSave()));
    return dir;
}

Json ReadDump(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

int Balance(const Json& dump) {
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c["type"] == "CurrencyManager") return c["balance"].get<int>();
    return -1;
}

bool Active(const Json& dump, const std::string& path) {
    const Json& o = test::FindObject(dump, path);
    return !o.is_null() && o["active"].get<bool>();
}

TEST(BistroScenario, BoughtTablesAreServedFromTheChainsTailAndPay) {
    const fs::path data = DataWithTables("served");
    auto r = test::RunScenario(std::string(R"({"dt": 0.0166667, "seed": 1, "steps": [
        {"waitFor": {"state": "MAIN_MENU"}, "timeout": 10},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
        {"waitFor": {"active": ")") +
                                   kSell + R"("}, "timeout": 120},
        {"dump": "at-bistro.json"},
        {"click": ")" + kSell + R"("},
        {"waitFor": {"inactive": ")" +
                                   kSell + R"("}, "timeout": 1},
        {"wait": 0.7}, {"dump": "served.json"},
        {"waitFor": {"state": "END_GAME_COMPLETE"}, "timeout": 120}]})",
                               {"--data-dir", data.string()}, "bistro");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Json at = ReadDump(r.folder / "at-bistro.json");
    const Json served = ReadDump(r.folder / "served.json");

    // Waiting: stopped, the bought tables shown, table 1 on offer, the camera on the bistro.
    const Json& follower =
        test::FindComponent(at, "/StartLevel01/Content/Runner", "SplineFollower");
    EXPECT_EQ(follower["followSpeed"], 0.0);
    EXPECT_TRUE(Active(at, kBistro + "/Tables/Table0"));
    EXPECT_FALSE(Active(at, kBistro + "/Tables/Table1"));
    EXPECT_TRUE(Active(at, kBistro + "/Tables/Table2"));
    EXPECT_TRUE(Active(at, kBistro + "/RestaurantCam"));
    EXPECT_TRUE(Active(at, kBistro + "/IngameCanvas"));
    EXPECT_FALSE(Active(at, kBistro + "/IngameCanvas/Slot1/LockedButton"));
    EXPECT_TRUE(Active(at, kBistro + "/IngameCanvas/Slot1/AdButton")) << "100 < 300";
    EXPECT_TRUE(Active(at, kBistro + "/IngameCanvas/Slot4/LockedButton"));

    const size_t n = test::FindComponent(at, "/StartLevel01/Content/Runner/Carriage",
                                         "CarriageController")["pieces"]
                         .size();
    ASSERT_GE(n, 4u) << "the idle run reaches the bistro with a chain";

    // Served: the list keeps its entries; the last and the third from last now lie in the
    // bistro, the one between them (table 1 is not bought) and the head stay in the chain.
    const Json& list = test::FindComponent(served, "/StartLevel01/Content/Runner/Carriage",
                                           "CarriageController")["pieces"];
    ASSERT_EQ(list.size(), n);
    const std::string inBistro = kBistro + "/Piece";
    EXPECT_EQ(list[n - 1], inBistro);
    EXPECT_NE(list[n - 2], inBistro);
    EXPECT_EQ(list[n - 3], inBistro);
    EXPECT_EQ(list[0], "/StartLevel01/Content/Runner/Hand/Player");

    // Each served piece lies on its table's plate, carries the table's bonus of level 1 (base
    // + 2 x 1) in its price, and has paid that price and the bonus once more from the table.
    struct Expect {
        const char* table;
        int bonus;
        bool found = false;
    };
    Expect tables[] = {{"Table0", 10 + 2}, {"Table2", 20 + 2}};
    int paid = 0, servedCount = 0;
    for (const auto& o : served["objects"]) {
        if (o["path"] != inBistro) continue;
        ++servedCount;
        const Json* piece = nullptr;
        for (const auto& c : o["components"])
            if (c["type"] == "Piece") piece = &c;
        ASSERT_NE(piece, nullptr);
        for (Expect& e : tables) {
            const Json& spot =
                test::FindObject(served, kBistro + "/Tables/" + e.table + "/SushiPosition");
            if (std::abs(o["position"][2].get<double>() - spot["position"][2].get<double>()) > 0.05)
                continue;
            e.found = true;
            EXPECT_NEAR(o["position"][0].get<double>(), spot["position"][0].get<double>(), 0.05);
            EXPECT_TRUE((*piece)["levelEndTable"].get<bool>()) << e.table;
            EXPECT_EQ((*piece)["levelEndTableBonusPrice"], e.bonus) << e.table;
            EXPECT_EQ(
                test::FindComponent(served, kBistro + "/Tables/" + e.table, "Table")["bonusPrice"],
                e.bonus);
            paid += (*piece)["sushiPrice"].get<int>() + e.bonus;
        }
    }
    EXPECT_EQ(servedCount, 2);
    for (const Expect& e : tables) EXPECT_TRUE(e.found) << "nothing served on " << e.table;
    EXPECT_EQ(Balance(served) - Balance(at), paid);

    // After the tap: steering off for good, and the level completes.
    const Json& runner =
        test::FindComponent(r.dump, "/StartLevel01/Content/Runner", "PlayerController");
    EXPECT_FALSE(runner["shouldMove"].get<bool>());
    EXPECT_EQ(r.dump["state"], "END_GAME_COMPLETE");
    fs::remove_all(data);
}

}  // namespace
