// The end of a level as a player meets it: the first level played to its end shows the
// level-complete screen, continue prepares level 2 with the reward gauge at a quarter (in the
// dump, and in the save the tool reads); a level that is lost shows the failed screen, and retry
// prepares the same level again.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/Scenario.h"

namespace {

using Json = nlohmann::ordered_json;

const std::string kComplete = "/Canvas/AnimatedEndGameCompleteUI";
const std::string kFail = "/Canvas/AnimatedEndGameFailUI";
const std::string kFailingLevel =
    std::string(MAKIRUN_TEST_DIR) + "/screens/fixtures/failing_level/FailingLevel.json";

const Json& Levels(const Json& dump) {
    return test::FindComponent(dump, "/Managers/LevelManager", "LevelManager");
}

TEST(EndScreensScenario, LevelOneCompletedContinuesToLevelTwoWithTheGaugeAtAQuarter) {
    auto r = test::RunScenario("complete_continue.script.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const Json at = test::ReadDump(r.folder / "out/complete.json");
    EXPECT_EQ(at["state"], "END_GAME_COMPLETE");
    EXPECT_FALSE(test::Shown(at, "/Canvas/GameUI/Content")) << "the HUD made way";
    const Json& screen = test::FindComponent(at, kComplete, "AnimatedEndGameCompleteUI");
    EXPECT_TRUE(screen["IsActive"].get<bool>());
    const int gained =
        test::FindComponent(at, "/StartLevel01", "LevelController")["GainedBalance"].get<int>();
    EXPECT_GT(gained, 0);
    EXPECT_EQ(test::FindComponent(at, kComplete + "/Content/Core/RewardBanner/GainedBalance",
                                  "Text")["text"],
              std::to_string(gained));
    EXPECT_EQ(
        test::FindComponent(at, kComplete + "/Content/Core/LevelBanner/Label", "Text")["text"],
        "LEVEL 1");
    EXPECT_TRUE(test::Shown(at, kComplete + "/Content/Core/HighScoreBadge")) << "a first best";
    EXPECT_EQ(Levels(at)["LevelIndex"], 2) << "moved on as the screen came up";
    EXPECT_EQ(Levels(at)["CurrentLevel"], "/StartLevel01") << "the level stays behind the screen";

    const Json& end = r.dump;
    EXPECT_EQ(end["state"], "MAIN_MENU");
    EXPECT_EQ(Levels(end)["LevelIndex"], 2);
    EXPECT_EQ(Levels(end)["CurrentLevel"], "/StartLevel02");
    EXPECT_EQ(test::FindComponent(end, "/StartLevel02", "LevelController")["LevelId"], 2);
    EXPECT_FALSE(test::Shown(end, kComplete + "/Content"));
    EXPECT_EQ(
        test::FindComponent(end, kComplete + "/Content/Core/RewardGauge/Percent", "Text")["text"],
        "25%");
    EXPECT_EQ(test::FindComponent(end, kComplete + "/Content/Core/RewardGauge/Bar/Fill",
                                  "Image")["fillAmount"],
              0.25);
    EXPECT_EQ(test::FindComponent(end, kComplete, "ShopLoopController")["offeredItem"], "")
        << "no offer after level 1";
    EXPECT_EQ(test::ReadDump(r.folder / "data/prefs.json")["HighScoreUI"], gained);

    // The run ended with a quit, which saves: the save holds the next level.
    const Json save = test::SaveDump(r.folder / "data/save.dat");
    EXPECT_EQ(save["LevelId"], 2);
}

TEST(EndScreensScenario, ALostLevelShowsTheFailedScreenAndRetryPreparesTheSameLevel) {
    auto r = test::RunScenario("fail_retry.script.json", {"--level", kFailingLevel});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const Json failed = test::ReadDump(r.folder / "out/failed.json");
    EXPECT_EQ(failed["state"], "END_GAME_FAIL");
    EXPECT_TRUE(
        test::FindComponent(failed, "/FailingLevel/Content/Barrier", "LoseTrigger")["triggered"]
            .get<bool>());
    EXPECT_TRUE(
        test::FindComponent(failed, kFail, "AnimatedEndGameFailUI")["IsActive"].get<bool>());
    EXPECT_FALSE(test::Shown(failed, kComplete + "/Content"));
    EXPECT_EQ(test::FindComponent(failed, kFail + "/Content/LevelBanner/Label", "Text")["text"],
              "LEVEL 1");
    EXPECT_EQ(test::FindComponent(failed, kFail + "/Content/RetryContainer",
                                  "RectTransform")["anchoredPosition"][1],
              256.0)
        << "retry has risen into place";
    EXPECT_EQ(Levels(failed)["LevelIndex"], 1);

    // Retried: the same level afresh, which is lost again at the same barrier.
    const Json again = test::ReadDump(r.folder / "out/again.json");
    EXPECT_EQ(Levels(again)["LevelIndex"], 1);
    EXPECT_EQ(Levels(again)["CurrentLevel"], "/FailingLevel");
    EXPECT_FALSE(
        test::FindComponent(again, "/FailingLevel/Content/Barrier", "LoseTrigger")["triggered"]
            .get<bool>());
    EXPECT_FALSE(test::Shown(again, kFail + "/Content"));
    EXPECT_EQ(r.dump["state"], "END_GAME_FAIL");
    EXPECT_EQ(test::SaveDump(r.folder / "data/save.dat")["LevelId"], 1);
}

}  // namespace
