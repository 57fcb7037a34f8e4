// The kit's example level played from its file: five taps on the green figure complete it with
// the HUD's bar filling a fifth per tap; a tap on the red one fails it, even after four taps on
// the green one. Either end goes on to the game's own end-of-level screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/Scenario.h"

namespace {

using Json = nlohmann::ordered_json;

const std::string kExampleLevel =
    std::string(MAKIRUN_SOURCE_CONTENT_DIR) + "/prefabs/example/ExampleLevel.json";
// Where the level's camera shows each figure, as viewport fractions.
const std::string kClick = "[0.3, 0.4]";
const std::string kDontClick = "[0.7, 0.4]";

std::string Tap(const std::string& at, int n) {
    return R"({"pointerDown": )" + at + R"(}, {"pointerUp": true}, {"frames": 2}, {"dump": "tap)" +
           std::to_string(n) + R"(.json"}, )";
}

// Starts play, then taps: `taps` lists the positions in order.
std::string Script(const std::vector<std::string>& taps, const std::string& end) {
    std::string s = R"({"dt": 0.0166667, "seed": 1, "screen": [1080, 1920], "steps": [
        {"waitFor": {"state": "MAIN_MENU"}, "timeout": 10},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
        {"waitFor": {"state": "PLAY"}, "timeout": 2}, {"wait": 0.6}, )";
    for (size_t i = 0; i < taps.size(); ++i) s += Tap(taps[i], static_cast<int>(i) + 1);
    s += R"({"waitFor": {"state": ")" + end + R"("}, "timeout": 3}, {"wait": 1.5},
        {"dump": "end.json"}]})";
    return s;
}

float Bar(const Json& dump) {
    return test::FindComponent(dump, "/Canvas/GameUI/Content/LevelPanel/Bar/Fill",
                               "Image")["fillAmount"]
        .get<float>();
}

const Json& Figure(const Json& dump, const std::string& name) {
    return test::FindComponent(dump, "/ExampleLevel/Content/" + name, "ExamplePlayer");
}

TEST(ExampleLevelScenario, FiveTapsOnTheClickFigureCompleteTheLevel) {
    auto r =
        test::RunScenario(Script({kClick, kClick, kClick, kClick, kClick}, "END_GAME_COMPLETE"),
                          {"--level", kExampleLevel});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (int tap = 1; tap <= 5; ++tap) {
        SCOPED_TRACE("tap " + std::to_string(tap));
        const Json d = test::ReadDump(r.folder / ("tap" + std::to_string(tap) + ".json"));
        EXPECT_NEAR(Bar(d), 0.2f * static_cast<float>(tap), 1e-5f);
        EXPECT_EQ(Figure(d, "ExampleClickFigure")["Lives"], 5 - tap);
        EXPECT_EQ(Figure(d, "ExampleDontClickFigure")["Lives"], 1);
    }
    const Json last = test::ReadDump(r.folder / "tap5.json");
    EXPECT_EQ(Figure(last, "ExampleClickFigure")["IsDead"], true);
    const Json& stats =
        test::FindComponent(last, "/ExampleLevel", "ExampleLevel")["CurrentExampleLevelStats"];
    EXPECT_EQ(stats["EnemyCount"], 0);
    EXPECT_EQ(stats["CurrentLevelEndStatus"], "Complete");

    const Json end = test::ReadDump(r.folder / "end.json");
    EXPECT_TRUE(test::FindComponent(end, "/Canvas/AnimatedEndGameCompleteUI",
                                    "AnimatedEndGameCompleteUI")["IsActive"]
                    .get<bool>());
}

TEST(ExampleLevelScenario, OneTapOnTheOtherFigureFailsTheLevelAfterFourGoodOnes) {
    auto r = test::RunScenario(
        Script({kClick, kClick, kClick, kClick, kDontClick, kClick}, "END_GAME_FAIL"),
        {"--level", kExampleLevel});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Json failed = test::ReadDump(r.folder / "tap5.json");
    EXPECT_EQ(failed["state"], "END_GAME_FAIL");
    EXPECT_NEAR(Bar(failed), 0.8f, 1e-5f);
    EXPECT_EQ(Figure(failed, "ExampleDontClickFigure")["IsDead"], true);
    const Json& stats =
        test::FindComponent(failed, "/ExampleLevel", "ExampleLevel")["CurrentExampleLevelStats"];
    EXPECT_EQ(stats["IsWrongEnemyDie"], true);
    EXPECT_EQ(stats["CurrentLevelEndStatus"], "Fail");
    // A tap once the level is over reaches no figure: play is over.
    const Json after = test::ReadDump(r.folder / "tap6.json");
    EXPECT_EQ(Figure(after, "ExampleClickFigure")["Lives"], 1);
    EXPECT_TRUE(test::FindComponent(test::ReadDump(r.folder / "end.json"),
                                    "/Canvas/AnimatedEndGameFailUI",
                                    "AnimatedEndGameFailUI")["IsActive"]
                    .get<bool>());
}

}  // namespace
