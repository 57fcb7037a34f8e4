/*
 * Covers the example level from a single tap up to its content rules. Figures are tapped directly
 * through OnPointerClick and report their death through a shared event, while ExampleLevelStats is
 * fed deaths by hand, so the end rule is tested without figures or a scene. The last test writes
 * small prefabs to a folder and compares the linter's faults with an exact list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameManager.h"
#include "engine/content/ContentLint.h"
#include "engine/scene/Scene.h"
#include "template_kit/example/ExampleLevelStats.h"
#include "template_kit/example/ExamplePlayer.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/EngineTest.h"

using namespace Zanfor;

namespace {

class ExampleLevelTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gm = &engine::CreateGameObject("GameManager").AddComponent<GameManager>();
        // Taps count only in PLAY, so the tests start there; one of them moves the state away to
        // show that taps are then ignored.
        gm->currentGameState = GameState::PLAY;
    }
    ExamplePlayer& Figure(ExamplePlayerType type) {
        // The role comes from the template, before the figure wakes.
        engine::GameObject& go = engine::CreateGameObject("Figure");
        // Lives depend on the role and are set as the figure wakes. Adding the component to an
        // active object would wake it before PlayerType is assigned, so the object stays inactive
        // until then.
        go.SetActive(false);
        auto& p = go.AddComponent<ExamplePlayer>();
        p.PlayerType = type;
        go.SetActive(true);
        return p;
    }
    GameManager* gm = nullptr;
};

TEST_F(ExampleLevelTest, LivesFollowTheRoleAndTheLastTapDiesOnce) {
    std::vector<ExamplePlayerType> deaths;
    ExamplePlayer::OnDie().Add([&](ExamplePlayerType t) { deaths.push_back(t); });
    ExamplePlayer& click = Figure(ExamplePlayerType::Click);
    ExamplePlayer& other = Figure(ExamplePlayerType::DontClick);
    EXPECT_EQ(click.Lives, 5);
    EXPECT_EQ(other.Lives, 1);

    // Four taps bring the Click figure from 5 lives to 1, and the fifth kills it. The other figure
    // has a single life, so its first tap is its last, and the deaths arrive in the order of the
    // taps.
    for (int i = 0; i < 4; ++i) click.OnPointerClick();
    EXPECT_TRUE(deaths.empty());
    click.OnPointerClick();
    other.OnPointerClick();
    EXPECT_EQ(deaths, (std::vector<ExamplePlayerType>{ExamplePlayerType::Click,
                                                      ExamplePlayerType::DontClick}));
    EXPECT_TRUE(Logged("I died."));

    // A dead figure only says so.
    log.clear();
    // Lives must stay at 0 rather than go to -1, and the event must not fire a second time. The
    // log was cleared first so that it can be compared as a whole.
    click.OnPointerClick();
    EXPECT_EQ(click.Lives, 0);
    EXPECT_EQ(deaths.size(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"Its already Dead :("}));
}

TEST_F(ExampleLevelTest, TapsOutsidePlayChangeNothing) {
    ExamplePlayer& click = Figure(ExamplePlayerType::Click);
    for (GameState s : {GameState::START, GameState::MAIN_MENU, GameState::END_GAME_FAIL,
                        GameState::END_GAME_COMPLETE}) {
        gm->currentGameState = s;
        click.OnPointerClick();
    }
    EXPECT_EQ(click.Lives, 5);
    // An empty log shows that the taps did not even reach the branch for dead figures, which
    // writes a line.
    EXPECT_TRUE(log.empty());
}

TEST(ExampleLevelStatsTest, TheRuleEndsOnceAndCompletionWinsOverFailure) {
    struct Case {
        const char* name;
        int count;
        std::vector<ExamplePlayerType> deaths;
        std::vector<LevelEndStatus> ends;
        int enemiesLeft;
    };
    using T = ExamplePlayerType;
    // Only a Click death lowers the count, so the wrong figure fails the level with 1 still left.
    // After the end the count stands still too: the third case stays at 0 though another Click
    // dies. With a count of two, the first death leaves 1 and ends nothing; the second reaches 0
    // and completes.
    const Case cases[] = {
        {"the click figure completes", 1, {T::Click}, {LevelEndStatus::Complete}, 0},
        {"the wrong figure fails", 1, {T::DontClick}, {LevelEndStatus::Fail}, 1},
        {"deaths after the end change nothing",
         1,
         {T::Click, T::DontClick, T::Click},
         {LevelEndStatus::Complete},
         0},
        {"a count of two needs both", 2, {T::Click, T::Click}, {LevelEndStatus::Complete}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExampleLevelStats stats(c.count);
        EXPECT_EQ(stats.TotalEnemyCount, c.count);
        EXPECT_FALSE(stats.IsWrongEnemyDie);
        // Collects the ends in a list instead of keeping the last one, so an end reported twice
        // would fail the comparison.
        std::vector<LevelEndStatus> ends;
        stats.OnLevelEnd.Add([&](LevelEndStatus s) { ends.push_back(s); });
        for (T d : c.deaths) stats.OnEnemyDied(d);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(stats.EnemyCount, c.enemiesLeft);
    }
    // With both conditions true at one check, the level counts as complete.
    ExampleLevelStats both(0);
    // Set directly, since a count of 0 already meets the condition for completion and the flag
    // adds the one for failure. One update then has to choose between them.
    both.IsWrongEnemyDie = true;
    both.LevelStatsUpdate();
    EXPECT_EQ(both.CurrentLevelEndStatus, LevelEndStatus::Complete);
}

}  // namespace

namespace {

class ExampleLevelContentTest : public test::ContentFolderTest {};

TEST_F(ExampleLevelContentTest, TheLinterNamesAFigureLeftOutOrWithoutItsComponent) {
    // Statue is a valid prefab without an ExamplePlayer and Figure has one. Good uses Figure for
    // both roles; Bad names Statue for one and leaves the other out, which gives two different
    // faults.
    Write("prefabs/Statue.json", R"({"name": "Statue", "components": [{"type": "BoxCollider"}]})");
    Write("prefabs/Figure.json",
          R"({"name": "Figure", "components": [{"type": "ExamplePlayer"}]})");
    Write("prefabs/Good.json", R"({"components": [{"type": "ExampleLevel",
        "ExamplePlayerClickTemplate": "Figure", "ExamplePlayerDontClickTemplate": "Figure"}]})");
    Write("prefabs/Bad.json", R"({"components": [{"type": "ExampleLevel",
        "ExamplePlayerClickTemplate": "Statue"}]})");
    // The whole list is compared, order included, so an extra fault on Good, Statue or Figure
    // would fail the test as surely as a missing one.
    const auto faults = engine::ContentLint::Run(dir).faults;
    // The good level passes even though it has no runner, chain or level end of the run.
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "prefabs/Bad.json: /Bad: ExampleLevel.ExamplePlayerClickTemplate: the "
                          "figure \"Statue\" has no ExamplePlayer on its root",
                          "prefabs/Bad.json: /Bad: ExampleLevel.ExamplePlayerDontClickTemplate: "
                          "the example level needs this figure"}));
}

}  // namespace
