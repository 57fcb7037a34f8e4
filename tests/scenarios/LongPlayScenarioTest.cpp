// One start of the game, several levels: a player past the tutorial on level 6 plays on without
// closing the game, each level idle with the bistro's sell button, then CONTINUE back to the
// menu and the next tap. The first extra offer after a start is always a hand (after level 6,
// declined here, as the sushi set after level 8 is); the next, after level 10, is a board, which
// only such a long play reaches. The player takes it: the save unlocks it and the game selects it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FreshDir.h"
#include "tests/support/SampleSaves.h"
#include "tests/support/Scenario.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const std::string kLongPlayComplete = "/Canvas/AnimatedEndGameCompleteUI/Content";
const std::string kLongPlaySell = "/Canvas/GameUI/Content/RestaurantParent/SellButton";

std::string LongPlayClick(const std::string& path) {
    return R"({"click": ")" + path + R"("}, {"frames": 3},)";
}

// Levels `first` to `last` in one script. After a level with an offer the get panel is waited
// for and dumped (offer-N.json), then the offer is taken when `takes` says so, else declined.
std::string LongPlayScript(int first, int last, const std::vector<int>& offers, int takes) {
    std::string s = R"({"dt": 0.0166667, "seed": 1, "steps": [)";
    for (int level = first; level <= last; ++level) {
        s += R"({"waitFor": {"state": "MAIN_MENU"}, "timeout": 10}, {"frames": 2},
                {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
                {"waitFor": {"state": "PLAY"}, "timeout": 2},
                {"waitFor": {"active": ")" +
             kLongPlaySell + R"("}, "timeout": 60},)" + LongPlayClick(kLongPlaySell) +
             R"({"waitFor": {"active": ")" + kLongPlayComplete +
             R"("}, "timeout": 60}, {"wait": 1.7},)";
        if (std::find(offers.begin(), offers.end(), level) != offers.end()) {
            s += R"({"waitFor": {"active": ")" + kLongPlayComplete + R"(/GetPanel"}, "timeout": 3},
                    {"wait": 0.4}, {"dump": "offer-)" +
                 std::to_string(level) + R"(.json"},)" +
                 LongPlayClick(kLongPlayComplete + (level == takes ? "/GetPanel/GetContainer/Button"
                                                                   : "/GetPanel/CloseButton")) +
                 R"({"wait": 0.5},)";
        }
        s += LongPlayClick(kLongPlayComplete + "/Core/ContinueContainer/Button");
    }
    s += R"({"waitFor": {"state": "MAIN_MENU"}, "timeout": 10}, {"frames": 2}]})";
    return s;
}

Zanfor::Save LongPlayLevelSixSave() {
    Zanfor::Save s = test::TablesZeroAndTwoSave();
    s.LevelId = 6;
    for (Zanfor::SaveArray* a : {&s.unlockedHands, &s.unlockedSushies, &s.unlockedBoards}) {
        *a = std::make_shared<std::vector<int32_t>>(18, 0);
        (**a)[0] = 1;
    }
    return s;
}

std::string LongPlayOffered(const Json& dump) {
    return test::FindComponent(dump, "/Canvas/AnimatedEndGameCompleteUI",
                               "ShopLoopController")["offeredItem"];
}

TEST(LongPlay, PlayingOnWithoutARestartReachesABoardOfferWhichUnlocksAndSelectsTheBoard) {
    const fs::path data = test::FreshDir("long-play");
    ASSERT_TRUE(test::WriteSave(data, LongPlayLevelSixSave()));
    const auto r =
        test::RunScenario(LongPlayScript(6, 10, {6, 8, 10}, 10), {"--data-dir", data.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    EXPECT_EQ(LongPlayOffered(test::ReadDump(r.folder / "offer-6.json")), "Hand02")
        << "the first extra offer after a start is a hand";
    EXPECT_EQ(LongPlayOffered(test::ReadDump(r.folder / "offer-8.json")), "Sushi03");
    const Json offer = test::ReadDump(r.folder / "offer-10.json");
    EXPECT_EQ(LongPlayOffered(offer), "Board02") << "the next one, four levels on, a board";
    EXPECT_TRUE(test::Shown(offer, kLongPlayComplete + "/GetPanel"));

    const Json save = test::SaveDump(data / "save.dat");
    EXPECT_EQ(save["LevelId"], 11);
    EXPECT_EQ(save["unlockedBoards"][1], 1) << "the board taken";
    EXPECT_EQ(save["unlockedHands"][1], 0) << "the hand declined";
    EXPECT_EQ(save["unlockedSushies"][2], 0) << "the sushi set declined";
    const Json& game = test::FindComponent(r.dump, "/Managers/GameData", "GameData");
    EXPECT_EQ(game["selectedBoard"], 1);
    EXPECT_EQ(game["selectedHand"], 0);
    EXPECT_EQ(game["selectedSushi"], 0);
    EXPECT_EQ(test::ReadDump(data / "prefs.json")["SelectedBoard"], 1);
}

}  // namespace
