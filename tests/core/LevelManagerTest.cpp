#include "core/LevelManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/GameManager.h"
#include "core/SaveLoadManager.h"
#include "core/StartupHooks.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/sdk/AnalyticsLog.h"
#include "run/PlayerController.h"
#include "tests/support/GameTest.h"

using namespace Zanfor;

namespace {

// The least a level must carry to be accepted, under another name.
std::shared_ptr<engine::Prefab> Template(const std::string& name) {
    auto p = engine::ContentLoader::LoadPrefabFile(
        std::string(MAKIRUN_TEST_DIR) + "/run/fixtures/minimal_level.json", "test/" + name);
    p->name = name;
    p->root["name"] = name;
    return p;
}

class LevelManagerTest : public test::GameTest {
protected:
    void UseTemplates(int starting, int loop) {
        LevelManager& lm = LevelManager::Instance();
        lm.StartingLevels.clear();
        lm.LoopLevels.clear();
        for (int i = 0; i < starting; ++i)
            lm.StartingLevels.push_back(Template("S" + std::to_string(i)));
        for (int i = 0; i < loop; ++i) lm.LoopLevels.push_back(Template("L" + std::to_string(i)));
    }
    std::string ChosenFor(int levelIndex) {
        LevelManager& lm = LevelManager::Instance();
        lm.LevelIndex = levelIndex;
        lm.SetCurrentLevel();
        return lm.CurrentLevel ? lm.CurrentLevel->gameObject().name : "none";
    }
    std::vector<std::string> AnalyticsEvents() {
        std::ifstream in(engine::AnalyticsLog::File());
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            out.push_back(j["sdk"].get<std::string>() + ":" + j["event"].get<std::string>() + ":" +
                          j["parameters"].dump());
        }
        return out;
    }
};

// Levels 1 to 6 use the starting list and later ones the loop list, both indexed by (level - 1)
// modulo the list's size. With ten loop templates, level 7 gives L6 and level 11 gives L0, so the
// loop does not begin at L0.
TEST_F(LevelManagerTest, LevelNumbersPickStartingThenLoopTemplates) {
    Boot();
    UseTemplates(6, 10);
    struct Case {
        int level;
        std::string chosen;
    };
    for (Case c : {Case{1, "S0"}, {6, "S5"}, {7, "L6"}, {10, "L9"}, {11, "L0"}, {17, "L6"}})
        EXPECT_EQ(ChosenFor(c.level), c.chosen) << "level " << c.level;
    UseTemplates(4, 3);
    EXPECT_EQ(ChosenFor(5), "S0") << "fewer starting templates than starting levels wrap";
    EXPECT_EQ(ChosenFor(6), "S1");
    EXPECT_EQ(ChosenFor(8), "L1");
    // Lists the authors left empty, or a level number below 1 from a damaged record, still give a
    // level.
    UseTemplates(2, 0);
    // With no loop templates the starting list takes over: 8 modulo 2 is 0.
    EXPECT_EQ(ChosenFor(9), "S0");
    // Level 0 gives index -1, which must wrap upwards to 1, since C++'s % would leave it negative.
    EXPECT_EQ(ChosenFor(0), "S1");
    EXPECT_EQ(ChosenFor(-3), "S0");
    UseTemplates(0, 0);
    EXPECT_EQ(ChosenFor(1), "none");
    EXPECT_TRUE(Logged("no level templates"));
}

TEST_F(LevelManagerTest, ColourBandsTintTheSharedRoadMaterial) {
    struct Case {
        int level, band;
    };
    for (Case c :
         {Case{5, 0}, {6, 1}, {24, 4}, {25, 0}, {30, 0}, {31, 1}, {50, 0}, {11, 2}, {16, 3}})
        EXPECT_EQ(LevelManager::BandOf(c.level), c.band) << c.level;
    EXPECT_EQ(LevelManager::BandOf(-4), -1);
    Boot();
    LevelManager& lm = LevelManager::Instance();
    lm.LevelIndex = 12;
    lm.SetColors();
    EXPECT_EQ(lm.sushiIndex, 2);
    EXPECT_EQ(lm.roadMaterial->color, lm.colors[2]);
    EXPECT_EQ(engine::AssetDatabase::Instance().Find<engine::Material>("Road")->color, lm.colors[2])
        << "the shared road material itself changes";
    lm.LevelIndex = -4;
    lm.SetColors();
    EXPECT_EQ(lm.sushiIndex, 2) << "a negative remainder changes nothing";
}

TEST_F(LevelManagerTest, AFailedLevelIsRetriedAfreshAndEveryStepIsReported) {
    Boot();
    GameManager& gm = GameManager::Instance();
    LevelManager& lm = LevelManager::Instance();
    engine::Ref<BaseLevel> first = lm.CurrentLevel;
    gm.OnGameStartState();
    EXPECT_FALSE(first->IsActive) << "a level that has not had its first frame cannot start";
    Frames(1);
    gm.OnGameStartState();
    EXPECT_TRUE(first->IsActive);
    EXPECT_TRUE(first->playerController->isRunning) << "activation starts the runner";
    first->LevelEnd(LevelEndStatus::Fail);
    EXPECT_EQ(gm.currentGameState, GameState::END_GAME_FAIL);
    EXPECT_FALSE(first->IsActive);
    EXPECT_TRUE(Logged("level manager : level ended."));
    gm.OnRetry();
    Frames(1);
    EXPECT_FALSE(first) << "the old instance is gone at the end of the frame";
    ASSERT_TRUE(lm.CurrentLevel);
    EXPECT_EQ(lm.CurrentLevel->LevelId, 1);
    gm.OnGameStartState();
    lm.CurrentLevel->LevelEnd(LevelEndStatus::Complete);
    EXPECT_EQ(gm.currentGameState, GameState::END_GAME_COMPLETE);
    const auto events = AnalyticsEvents();
    const std::vector<std::string> levelEvents(events.begin() + 3,
                                               events.end());  // after the SDK start-up
    EXPECT_EQ(levelEvents, (std::vector<std::string>{
                               R"(Tundrel:LevelStarted:{"level":1})",
                               R"(Social:Level_Start:{"Level":"Level 1"})",
                               R"(Tundrel:LevelFailed:{"level":1})",
                               R"(Social:Level_Failed:{"Level":"Level 1"})",
                               R"(Tundrel:LevelStarted:{"level":1})",
                               R"(Social:Level_Start:{"Level":"Level 1"})",
                               R"(Tundrel:LevelCompleted:{"level":1})",
                               R"(Social:fb_mobile_level_achieved:{"fb_level":"Level 1"})",
                           }));
    EXPECT_TRUE(Logged("Level_Start_Level_Level 1"));
}

TEST_F(LevelManagerTest, LevelLoadedPrecedesTheMenuAndGainedBalanceIsAnnounced) {
    Boot(false);
    std::vector<std::string> order;
    LevelManager::Instance().LevelLoaded.Add(
        [&](BaseLevel* l) { order.push_back("loaded " + std::to_string(l->LevelId)); });
    {
        // Subscribes where the screen manager does, after the level manager.
        StartupHooks::Scoped screens(StartupHooks::Step::Screens, [&] {
            GameManager::Instance().OnStateChanged.Add(
                [&](GameState) { order.push_back("state"); });
        });
        // The frame has to run inside the block, while the scoped handler is still registered.
        Frames(1);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"loaded 1", "state"}));
    BaseLevel& level = *LevelManager::Instance().CurrentLevel;
    std::vector<int> seen;
    level.GainedBalanceChanged.Add([&](int v) { seen.push_back(v); });
    // Listeners get the new total, not the change: 40, then 40 + 5 = 45, then 45 - 15 = 30.
    level.UpdateBalance(40);
    level.GainBalanceInLevel(5);
    level.LoseBalanceInLevel(15);
    EXPECT_EQ(seen, (std::vector<int>{40, 45, 30}));
    EXPECT_EQ(level.GainedBalance, 30);
}

}  // namespace
