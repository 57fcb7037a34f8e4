#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/FreshDir.h"
#include "tests/support/Scenario.h"

namespace {

// Folds stderr into stdout, so the returned text holds both. The pipe is read to its end before
// pclose, which waits for the command and yields its status.
std::string Shell(const std::string& cmd, int& rc) {
    std::string out;
    FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = ::pclose(p);
    // A command ended by a signal has no exit code and gives -1, so a check for 0 fails on it too.
    rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(BootScenario, AFreshDataFolderReachesTheMainMenuAndTheSaveToolReadsTheGamesFile) {
    auto r = test::RunScenario("boot.script.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.dump["state"], "MAIN_MENU");
    const auto& gm = test::FindComponent(r.dump, "/Managers/GameManager", "GameManager");
    EXPECT_EQ(gm["currentGameState"], "MAIN_MENU");
    EXPECT_EQ(gm["Stats"]["Balance"], 100);
    EXPECT_EQ(gm["config"], "Game Config");
    const auto& lm = test::FindComponent(r.dump, "/Managers/LevelManager", "LevelManager");
    EXPECT_EQ(lm["LevelIndex"], 1);
    EXPECT_EQ(lm["CurrentLevel"], "/StartLevel01");
    // The balance is held by GameManager's Stats, by CurrencyManager and by the save, and all
    // three have to agree on 100.
    EXPECT_EQ(
        test::FindComponent(r.dump, "/Managers/CurrencyManager", "CurrencyManager")["balance"],
        100);
    EXPECT_EQ(test::FindComponent(r.dump, "/StartLevel01", "LevelController")["LevelId"], 1);
    EXPECT_EQ(r.dump["statics"]["Piece.SushiValue"], 1);

    // The run ended with a quit, which saves; the save tool reads the game's own file.
    const std::string save = (r.folder / "data" / "save.dat").string();
    int rc = -1;
    const std::string tool = std::string(MAKIRUN_BINARY_DIR) + "/makirun-save";
    // This call sets rc, so the check of rc has to follow it. The quotes keep a path with spaces
    // as one shell argument.
    EXPECT_NE(Shell(tool + " check '" + save + "'", rc).find("valid"), std::string::npos);
    EXPECT_EQ(rc, 0);
    // Shell mixes stderr into this text, so the parse below also requires that the tool prints
    // nothing besides the JSON.
    const std::string dump = Shell(tool + " dump '" + save + "'", rc);
    EXPECT_EQ(rc, 0);
    auto j = nlohmann::json::parse(dump);
    EXPECT_EQ(j["LevelId"], 1);
    EXPECT_EQ(j["Balance"], 100);
    EXPECT_EQ(j["unlockedHands"].size(), 18u);
    EXPECT_EQ(j["unlockedHands"][0], 1);
}

}  // namespace

namespace {

TEST(BootScenario, TheGameBootsThroughTheLoadingSceneAndTheFirstLevelPaysOut) {
    auto r = test::RunScenario("full_run.script.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.dump["state"], "END_GAME_COMPLETE");
    EXPECT_TRUE(test::FindObject(r.dump, "/LoadingCanvas").is_null())
        << "the loading scene unloaded itself";
    // Read from the run rather than fixed here, so the level's payout can change freely: a gain of
    // 30 must end as a balance of 130 and a stored high score of 30.
    const int gained =
        test::FindComponent(r.dump, "/StartLevel01", "LevelController")["GainedBalance"];
    EXPECT_GT(gained, 0);
    EXPECT_EQ(
        test::FindComponent(r.dump, "/Managers/CurrencyManager", "CurrencyManager")["balance"],
        100 + gained)
        << "every piece on the plates paid its price into the balance";
    EXPECT_EQ(test::FindComponent(r.dump, "/StartLevel01/Content/LevelEnd",
                                  "LevelEndController")["storedHighScore"],
              gained);
}

}  // namespace

namespace {

// A finger already down while the game loads: the tap counts, but only once the level it starts
// has had its first frame, so the runner sets off at its speed and the level is played out.
TEST(BootScenario, APointerHeldThroughStartUpStartsARunThatCompletes) {
    auto r = test::RunScenario("held_pointer.script.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.dump["state"], "END_GAME_COMPLETE");
    std::ifstream in(r.folder / "at-play.json");
    const auto atPlay = nlohmann::ordered_json::parse(in);
    const auto& runner =
        test::FindComponent(atPlay, "/StartLevel01/Content/Runner", "PlayerController");
    // A missing runner comes back as null, and the lookups below would throw on it, so the test
    // stops here instead.
    ASSERT_FALSE(runner.is_null());
    EXPECT_TRUE(runner["isRunning"].get<bool>());
    EXPECT_GT(runner["followSpeed"].get<float>(), 0.0f);
}

}  // namespace

namespace {

// The game measures and draws its text in the faces its content folder ships: a content folder
// without them stops the start with one line naming the face it looked for there.
TEST(BootScenario, TheFontsAreTheContentFoldersOwn) {
    const std::filesystem::path content = test::FreshDir("content-without-fonts");
    for (const auto& entry : std::filesystem::directory_iterator(MAKIRUN_SOURCE_CONTENT_DIR))
        if (entry.path().filename() != "fonts")
            std::filesystem::create_directory_symlink(entry.path(),
                                                      content / entry.path().filename());
    auto r = test::RunScenario("boot.script.json", {"--content", content.string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("ui: cannot read the font " +
                            (content / "fonts" / "DejaVuSans.ttf").string()),
              std::string::npos)
        << r.output;
}

}  // namespace
