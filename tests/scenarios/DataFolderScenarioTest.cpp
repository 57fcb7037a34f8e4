// Two copies of the game on one data folder: the one that started first owns the save, a later
// one says so and writes nothing, and a copy that died without letting go is taken over.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/FreshDir.h"
#include "tests/support/Scenario.h"

namespace fs = std::filesystem;

namespace {

const std::string kSettings = "/Canvas/MainMenuUI/Content/Group/SettingsButton";
const std::string kCard = "/Canvas/MainMenuUI/Content/Group/SettingsPanel/Card";

// Opens the settings, flips `which` ("Sound" or "Vibration") and closes them again.
std::string Flip(const std::string& which) {
    return R"({"click": ")" + kSettings + R"("}, {"wait": 0.6}, {"click": ")" + kCard + "/" +
           which + R"(/Switch"}, {"click": ")" + kCard + R"(/Close"}, {"wait": 0.6}, )";
}

std::string Script(const std::string& steps) {
    return R"({"dt": 0.0166667, "steps": [{"waitFor": {"state": "MAIN_MENU"}, "timeout": 10}, )" +
           steps + "]}";
}

}  // namespace

TEST(DataFolderScenario, ASecondCopyLeavesTheFirstCopysSaveAloneAndACrashedCopyIsTakenOver) {
    const fs::path dir = test::FreshDir("makirun-two-copies");
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const fs::path save = data / "save.dat";

    // Copy A turns the sound off (the setting is saved at once) and keeps playing.
    const fs::path holdScript = dir / "hold.json";
    std::ofstream(holdScript) << Script(Flip("Sound") + R"({"wait": 100000})");
    const pid_t a = test::StartInBackground(holdScript, data, dir / "a.log");
    ASSERT_GT(a, 0);
    const auto afterA = test::SaveWhenItSays(save, "AudioMode", 0);
    ASSERT_FALSE(afterA.is_null()) << "copy A never saved its sound setting";
    EXPECT_EQ(afterA["VibrationMode"], 1);

    // Copy B, started while A runs, turns the vibration off and quits (a quit saves).
    const auto b = test::RunScenario(Script(Flip("Vibration") + R"({"quit": true})"),
                                     {"--data-dir", data.string()});
    EXPECT_EQ(b.exitCode, 0) << b.output;
    EXPECT_NE(b.output.find("data: another copy of the game (process " + std::to_string(a) +
                            ") is using"),
              std::string::npos)
        << b.output;
    const auto afterB = test::SaveDump(save);
    EXPECT_EQ(afterB["AudioMode"], 0) << "B wrote its own sound setting over A's";
    EXPECT_EQ(afterB["VibrationMode"], 1) << "B saved over the copy that owns the folder";

    // A dies without letting go; the next copy takes the folder over and saves.
    ::kill(a, SIGKILL);
    int status = 0;
    ::waitpid(a, &status, 0);
    ASSERT_TRUE(fs::exists(data / "makirun.lock"));
    const auto c = test::RunScenario(Script(Flip("Vibration") + R"({"quit": true})"),
                                     {"--data-dir", data.string()});
    EXPECT_EQ(c.exitCode, 0) << c.output;
    EXPECT_EQ(c.output.find("another copy"), std::string::npos) << c.output;
    const auto afterC = test::SaveDump(save);
    EXPECT_EQ(afterC["AudioMode"], 0);
    EXPECT_EQ(afterC["VibrationMode"], 0) << "the copy after a crash must save";
}

// A won level is the player's as soon as its screen shows: a crash before or after CONTINUE
// must not leave a save with the level's pay banked and the level to play (and be paid) again.
TEST(DataFolderScenario, ACrashRightAfterAWinKeepsTheLevelAdvanced) {
    const fs::path dir = test::FreshDir("makirun-crash-after-win");
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const fs::path script = dir / "win.json";
    std::ofstream(script) << R"({"dt": 0.0166667, "seed": 1, "steps": [
        {"waitFor": {"state": "MAIN_MENU"}, "timeout": 10},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
        {"waitFor": {"active": "/Canvas/GameUI/Content/RestaurantParent/SellButton"}, "timeout": 120},
        {"click": "/Canvas/GameUI/Content/RestaurantParent/SellButton"},
        {"waitFor": {"state": "END_GAME_COMPLETE"}, "timeout": 120},
        {"wait": 1.0}, {"dump": "shown.json"}, {"wait": 100000}]})";
    const pid_t game = test::StartInBackground(script, data, dir / "game.log");
    ASSERT_GT(game, 0);
    // Killed a second after the screen came up, before anything else would save.
    for (int i = 0; i < 1200 && !fs::exists(dir / "shown.json"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_TRUE(fs::exists(dir / "shown.json")) << "the level was never won";
    const auto save = test::SaveDump(data / "save.dat");
    EXPECT_EQ(save["LevelId"], 2) << "the save still holds the level just won";
    EXPECT_GT(save["Balance"].get<int>(), 100) << "with the level's pay";
}
