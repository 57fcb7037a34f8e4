// The desktop's keys and a gamepad, played by scripts through the game binary: held keys and the
// stick steer the runner, Return presses the bistro's sell button, and in the tabs demo Return
// and Escape (or the pad's A and B) open and close the panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/FreshDir.h"
#include "tests/support/SampleSaves.h"
#include "tests/support/Scenario.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

float Steering(const Json& dump) {
    return test::FindComponent(dump, "/StartLevel01/Content/Runner", "PlayerController")["steering"]
        .get<float>();
}

int InBistro(const Json& dump) {
    int n = 0;
    for (const auto& o : dump["objects"]) n += o["path"] == "/StartLevel01/Content/Bistro/Piece";
    return n;
}

TEST(DesktopControlsScenario, KeysAndTheStickSteerAndReturnSellsAtTheBistro) {
    const fs::path data = test::FreshDir("desktop-controls");
    ASSERT_TRUE(test::WriteSave(data, test::TablesZeroAndTwoSave()));
    const std::string sell = "/Canvas/GameUI/Content/RestaurantParent/SellButton";
    auto r = test::RunScenario(R"({"dt": 0.0166667, "seed": 1, "steps": [
        {"waitFor": {"state": "MAIN_MENU"}, "timeout": 10},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true}, {"wait": 0.5},
        {"keyDown": "right"}, {"wait": 0.2}, {"keyUp": "right"}, {"frames": 2},
        {"dump": "right.json"},
        {"stick": -1}, {"wait": 0.1}, {"stick": 0}, {"frames": 2}, {"dump": "stick.json"},
        {"keyDown": "a"}, {"keyDown": "d"}, {"wait": 0.2}, {"dump": "both.json"},
        {"keyUp": "a"}, {"keyUp": "d"},
        {"waitFor": {"active": ")" +
                                   sell + R"("}, "timeout": 120},
        {"dump": "at-bistro.json"}, {"key": "return"},
        {"waitFor": {"inactive": ")" +
                                   sell + R"("}, "timeout": 1},
        {"wait": 0.7}, {"dump": "served.json"},
        {"waitFor": {"state": "END_GAME_COMPLETE"}, "timeout": 120}]})",
                               {"--data-dir", data.string()}, "desktop-controls");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Right held for 0.2 s drags a screen width a second: 2 units. The stick at full left for
    // 0.1 s takes back half of it; both keys held steer nowhere.
    const float right = Steering(test::ReadDump(r.folder / "right.json"));
    const float stick = Steering(test::ReadDump(r.folder / "stick.json"));
    EXPECT_NEAR(right, 2.0f, 0.2f);
    EXPECT_NEAR(stick, right - 1.0f, 0.2f);
    EXPECT_EQ(Steering(test::ReadDump(r.folder / "both.json")), stick);
    // Return pressed the sell button as a tap would: tables 0 and 2 are served.
    EXPECT_EQ(InBistro(test::ReadDump(r.folder / "at-bistro.json")), 0);
    EXPECT_EQ(InBistro(test::ReadDump(r.folder / "served.json")), 2);
    EXPECT_EQ(r.dump["state"], "END_GAME_COMPLETE");
    fs::remove_all(data);
}

TEST(DesktopControlsScenario, ReturnAndEscapeOpenAndCloseThePanelAsThePadsAAndBDo) {
    auto r = test::RunScenario(R"({"steps": [{"frames": 2},
        {"key": "return"}, {"wait": 0.6}, {"dump": "opened.json"},
        {"key": "escape"}, {"wait": 0.7}, {"dump": "closed.json"},
        {"keyDown": "pad_a"}, {"keyUp": "pad_a"}, {"wait": 0.6}, {"dump": "pad-opened.json"},
        {"key": "pad_b"}, {"wait": 0.7}]})",
                               {"--scene", "tabs_demo"}, "desktop-controls-tabs");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto shown = [](const Json& dump) {
        return test::FindObject(dump, "/Canvas/TabbedPanel")["active"].get<bool>();
    };
    EXPECT_TRUE(shown(test::ReadDump(r.folder / "opened.json")));
    EXPECT_FALSE(shown(test::ReadDump(r.folder / "closed.json")));
    EXPECT_TRUE(shown(test::ReadDump(r.folder / "pad-opened.json")));
    EXPECT_FALSE(shown(r.dump));
    EXPECT_EQ(test::FindComponent(r.dump, "/Canvas/TabbedPanel/ExitButton", "ButtonRole")["role"],
              "Close");
}

// The menu's play button still takes Return or the pad's A for a few frames after a tap has
// started the level (the menu fades out); the level must start once, whichever comes first.
TEST(DesktopControlsScenario, ALevelStartsOnceWhenATapAndTheMainButtonComeTogether) {
    for (const std::string key : {"return", "pad_a"}) {
        for (const int gap : {0, 1, 2}) {
            SCOPED_TRACE(key + " after " + std::to_string(gap) + " frames");
            const std::string frames =
                gap ? R"({"frames": )" + std::to_string(gap) + "}, " : std::string();
            auto r = test::RunScenario(R"({"dt": 0.0166667, "steps": [
                {"waitFor": {"state": "MAIN_MENU"}, "timeout": 10}, {"wait": 0.5},
                {"pointerDown": [0.5, 0.5]}, {"pointerUp": true}, )" +
                                       frames + R"({"key": ")" + key + R"("}, {"wait": 1.0}]})");
            ASSERT_EQ(r.exitCode, 0) << r.output;
            EXPECT_EQ(r.dump["state"], "PLAY");
            std::ifstream analytics(r.folder / "data" / "analytics.jsonl");
            int started = 0, socialStarted = 0;
            for (std::string line; std::getline(analytics, line);) {
                started += line.find("\"event\":\"LevelStarted\"") != std::string::npos;
                socialStarted += line.find("\"event\":\"Level_Start\"") != std::string::npos;
            }
            EXPECT_EQ(started, 1);
            EXPECT_EQ(socialStarted, 1);
        }
    }
}

}  // namespace
