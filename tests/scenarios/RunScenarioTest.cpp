// The run played headless on a small test level: with no input at all it completes, and a
// scripted drag steers within the band and changes what the run earns.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/Scenario.h"

namespace {

using Json = nlohmann::ordered_json;

const std::string kLevel = std::string(MAKIRUN_TEST_DIR) + "/run/fixtures/run_level.json";

// Components of one type over the whole dump, with the path of their object.
std::vector<std::pair<std::string, Json>> All(const Json& dump, const std::string& type) {
    std::vector<std::pair<std::string, Json>> out;
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c["type"] == type) out.emplace_back(o["path"].get<std::string>(), c);
    return out;
}

std::vector<Json> LoosePieces(const Json& dump) {
    std::vector<Json> out;
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c["type"] == "Piece" && !c["firstPiece"].get<bool>()) out.push_back(o);
    return out;
}

const Json& Runner(const Json& dump) {
    return test::FindComponent(dump, "/RunFixture/Runner", "PlayerController");
}

// The money of a level end is the prices of the pieces on the plates; the chain values its list.
void ExpectBooksBalance(const Json& dump, int pieces, int price, int balance) {
    const Json& chain = test::FindComponent(dump, "/RunFixture/Runner/Chain", "CarriageController");
    ASSERT_EQ(chain["pieces"].size(), static_cast<size_t>(pieces + 1));
    EXPECT_EQ(chain["pieces"][0], "/RunFixture/Runner/Hand/Player");
    int sum = 0;
    for (const auto& [path, piece] : All(dump, "Piece")) {
        if (piece["firstPiece"].get<bool>()) continue;
        EXPECT_EQ(piece["sushiPrice"], price) << path;
        EXPECT_TRUE(piece["levelEndJump"].get<bool>()) << path;
        EXPECT_EQ(path.rfind("/RunFixture/Plates/Plate", 0), 0u) << path << " is not on a plate";
        sum += piece["sushiPrice"].get<int>();
    }
    EXPECT_EQ(chain["totalSushiPrices"], sum);
    EXPECT_EQ(test::FindComponent(dump, "/RunFixture", "LevelController")["GainedBalance"], sum);
    EXPECT_EQ(test::FindComponent(dump, "/Managers/CurrencyManager", "CurrencyManager")["balance"],
              balance);
    EXPECT_EQ(test::FindComponent(dump, "/RunFixture/Runner/PriceTag", "Text")["text"],
              "$" + std::to_string(sum));
}

TEST(RunScenario, AnIdleRunSlicesCollectsClimbsAndStoresTheBest) {
    auto r = test::RunScenario("run_idle.script.json", {"--level", kLevel});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // Three rice and one spike: 1 + 0.75 - 0.25.
    const Json before = test::ReadDump(r.folder / "out/before-slice.json");
    EXPECT_EQ(Runner(before)["_playerSize"], 1.5);
    EXPECT_TRUE(Runner(before)["firstPhase"].get<bool>());

    // 1.5 gives four pieces, landing in a row from 6 behind the spawn point, 1.2 apart.
    const Json after = test::ReadDump(r.folder / "out/after-slice.json");
    EXPECT_FALSE(Runner(after)["firstPhase"].get<bool>());
    EXPECT_EQ(Runner(after)["_playerSize"], -0.5);
    const auto loose = LoosePieces(after);
    ASSERT_EQ(loose.size(), 4u);
    for (size_t i = 0; i < loose.size(); ++i) {
        const auto& pos = loose[i]["position"];
        EXPECT_NEAR(pos[2].get<double>(), -25.0 - 6.0 - 1.2 * static_cast<double>(i), 1e-4) << i;
        EXPECT_LE(std::abs(pos[0].get<double>()), 2.5) << i;
        EXPECT_NEAR(pos[1].get<double>(), 1.0, 1e-4) << i;
    }

    const Json& end = r.dump;
    EXPECT_EQ(end["state"], "END_GAME_COMPLETE");
    EXPECT_EQ(Runner(end)["steering"], 0.0);
    // Gate (level 1), sesame and sauce on every piece: 5 x 2 + 5 + 5.
    ExpectBooksBalance(end, 4, 20, 100 + 80);
    const Json& levelEnd = test::FindComponent(end, "/RunFixture/LevelEnd", "LevelEndController");
    EXPECT_EQ(levelEnd["finishCube"], "/RunFixture/Tower/Cube4");
    EXPECT_EQ(levelEnd["plateIndex"], 1) << "four pieces on three plates, in turn";
    EXPECT_EQ(levelEnd["storedHighScore"], 80);
    EXPECT_EQ(test::FindComponent(end, "/RunFixture/Tower/Cube4", "LevelEndCube")["score"], 80);
    EXPECT_EQ(test::FindComponent(end, "/RunFixture/Tower/Cube35", "LevelEndCube")["score"], 800);
}

TEST(RunScenario, ADragSteersWithinTheBandAndMissesTheRiceOnTheMiddle) {
    auto r = test::RunScenario("run_drag.script.json", {"--level", kLevel});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // Four tenths of the screen to the left would be 4 units: the band stops it at 3.
    const Json left = test::ReadDump(r.folder / "out/after-left.json");
    EXPECT_EQ(Runner(left)["xOffset"], -3.0);
    EXPECT_EQ(Runner(left)["steering"], -3.0);
    // Dragging back moves inwards at once (no dead zone); the new drag starts where it was
    // pressed, not where the old one ended.
    const Json back = test::ReadDump(r.folder / "out/after-back.json");
    EXPECT_NEAR(Runner(back)["xOffset"].get<double>(), -1.0, 1e-4);

    // Out on the side the runner missed the rice and the spike: the roll kept its 1, three pieces.
    EXPECT_EQ(r.dump["state"], "END_GAME_COMPLETE");
    ExpectBooksBalance(r.dump, 3, 20, 100 + 60);
}

}  // namespace
