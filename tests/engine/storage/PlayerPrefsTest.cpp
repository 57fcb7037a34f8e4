/*
 * Exercises PlayerPrefs against a real prefs.json in a scratch folder that DataFolder is pointed
 * at. PlayerPrefs::Reset stands for a restart, so reads after it have to come from the file. The
 * tests cover values kept across a restart, damaged files set aside, and the order in which
 * DataFolder picks its location.
 */
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/DataFolder.h"
#include "tests/support/EngineTest.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class PlayerPrefsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal below clears what an earlier process with the same id left.
        dir = fs::temp_directory_path() / ("makirun-prefs-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        DataFolder::SetOverride(dir);
    }
    void TearDown() override {
        DataFolder::Reset();
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    fs::path dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestartAndDeleteAllClears) {
    EXPECT_FALSE(PlayerPrefs::HasKey("HighScore"));
    EXPECT_EQ(PlayerPrefs::GetInt("HighScore", 7), 7);
    PlayerPrefs::SetInt("HighScore", 1200);
    PlayerPrefs::SetInt("SelectedHand", -3);
    PlayerPrefs::Reset();  // as if the game started again
    EXPECT_EQ(PlayerPrefs::GetInt("HighScore"), 1200);
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedHand"), -3);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp")) << "no temporary file is left behind";
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("HighScore"));
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndDefaultsUsed) {
    // The inputs are, in order: cut off, not an object, not a number, then numbers an int cannot
    // hold. 2147483648 is one past the largest 32-bit int, 18446744073709551615 is 2^64 - 1, whose
    // low 32 bits read as -1, and 1e999 is beyond a double.
    for (const char* bad : {"{\"HighScore\": 12", "[1, 2]", "{\"HighScore\": \"lots\"}",
                            "{\"HighScore\": 99999999999}",
                            // Read as -1 once: beyond the signed range, past the unsigned check.
                            "{\"HighScore\": 18446744073709551615}", "{\"HighScore\": 2147483648}",
                            "{\"HighScore\": 1e999}"}) {
        // The folder is removed at the end of each pass, so it has to be made again before the
        // file can be written.
        fs::create_directories(dir);
        std::ofstream(dir / "prefs.json") << bad;
        PlayerPrefs::Reset();
        // Clearing the log ties the message found below to this input and not to an earlier one.
        log.clear();
        EXPECT_EQ(PlayerPrefs::GetInt("HighScore", 5), 5) << bad;
        EXPECT_TRUE(Logged("prefs.json is damaged")) << bad;
        bool quarantined = false;
        for (auto& e : fs::directory_iterator(dir))
            quarantined |= e.path().filename().string().starts_with("prefs.json.corrupt-");
        EXPECT_TRUE(quarantined) << "nothing is deleted";
        PlayerPrefs::SetInt("HighScore", 1);  // a fresh file replaces nothing the player had
        EXPECT_EQ(PlayerPrefs::GetInt("HighScore"), 1);
        // Removing the folder also removes the set-aside file, which would otherwise satisfy the
        // next input's check.
        fs::remove_all(dir);
    }
}

TEST_F(PlayerPrefsTest, DataFolderFollowsOverrideThenEnvironment) {
    EXPECT_EQ(DataFolder::Path(), dir);
    DataFolder::Reset();
    const char* env = std::getenv("MAKIRUN_DATA_DIR");
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(DataFolder::Path(), fs::path(env));
    // Copied because the pointer from getenv may stop being valid once the environment is changed
    // below.
    const std::string saved = env;
    ::unsetenv("MAKIRUN_DATA_DIR");
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // With the first variable gone, the location falls back to XDG_DATA_HOME with "makirun"
    // appended.
    EXPECT_EQ(DataFolder::Path(), dir / "makirun");
    ::setenv("MAKIRUN_DATA_DIR", saved.c_str(), 1);
    DataFolder::SetOverride(dir);
}

}  // namespace
