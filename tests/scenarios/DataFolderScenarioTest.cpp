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

// Starts the game headless on `script` in the background; its output goes to `log`.
pid_t StartInBackground(const fs::path& script, const fs::path& data, const fs::path& log) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string cmd = std::string("exec '") + MAKIRUN_EXE + "' --headless --script '" +
                                script.string() + "' --data-dir '" + data.string() + "' > '" +
                                log.string() + "' 2>&1";
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

nlohmann::ordered_json SaveWhenItSays(const fs::path& save, const std::string& key, int value) {
    for (int i = 0; i < 400; ++i) {
        if (fs::exists(save)) {
            auto j = test::SaveDump(save);
            if (j.contains(key) && j[key] == value) return j;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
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
    const pid_t a = StartInBackground(holdScript, data, dir / "a.log");
    ASSERT_GT(a, 0);
    const auto afterA = SaveWhenItSays(save, "AudioMode", 0);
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
