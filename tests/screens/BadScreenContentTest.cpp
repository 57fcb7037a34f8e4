/*
 * Checks that screens whose content lost references are reported field by field and still run
 * without the missing elements. The same fixture folder goes first through the linter, which reads
 * the files alone, and then through the real loader and managers, whose log must name the same
 * fields by their place in the scene. Those game tests follow one order: load the content, set up
 * the stats and a canvas, place the prefab, hand the screen to UIManager, then call Init and
 * EndInit before any change of state. A last test builds end screens in code and calls the
 * reference check directly, to pin the order of its lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLint.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/AnimatedEndGameCompleteUI.h"
#include "screens/AnimatedEndGameFailUI.h"
#include "screens/AuthoredReferences.h"
#include "screens/EndGameCompleteUI.h"
#include "screens/GameUI.h"
#include "screens/TutorialManager.h"
#include "screens/UIManager.h"
#include "tests/support/EngineTest.h"

using namespace Zanfor;
namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(MAKIRUN_TEST_DIR) / "screens" / "fixtures" / "broken_screens";

// The linter's whole report, compared as a list, so the order and wording of the lines count as
// much as their presence. Two entries are not empty references: _sushiLoop has a value out of
// range, for which 4 is used, and _sushiSprites[1] lacks part of its pair.
const std::vector<std::string> kMissing = {
    "prefabs/BrokenEndScreen.json: /BrokenEndScreen: EndGameCompleteUI.continueButton: not set; "
    "the screen goes on without this element",
    "prefabs/BrokenEndScreen.json: /BrokenEndScreen: EndGameCompleteUI.highScore: not set; the "
    "screen goes on without this element",
    "prefabs/BrokenEndScreen.json: /BrokenEndScreen: ShopLoopController._core: not set; the "
    "screen goes on without this element",
    "prefabs/BrokenEndScreen.json: /BrokenEndScreen: ShopLoopController._sushiLoop: must be 1 or "
    "more; 4 is used",
    "prefabs/BrokenEndScreen.json: /BrokenEndScreen: ShopLoopController._sushiSprites[1]: needs "
    "both Sushi and Background; the gauge shows no picture there",
    "prefabs/BrokenHud.json: /BrokenHud: GameUI.balanceText: not set; the screen goes on "
    "without this element",
    "prefabs/BrokenHud.json: /BrokenHud: GameUI.swipeIndicator: not set; the screen goes on "
    "without this element",
    "prefabs/BrokenHud.json: /BrokenHud: GameUI.tutorialPanel: not set; the screen goes on "
    "without this element",
    "prefabs/BrokenHud.json: /BrokenHud/Content/Tabs: TabbedUIPanel.exitButton: not set; the "
    "screen goes on without this element",
    "prefabs/BrokenHud.json: /BrokenHud/Content/Tabs: TabbedUIPanel.tabButtonTemplate: not set; "
    "the screen goes on without this element",
    "prefabs/BrokenHud.json: /BrokenHud/Content/Tabs: TabbedUIPanel.tabPanelTemplate: not set; "
    "the screen goes on without this element"};

class BadScreenContent : public test::EngineTest {};

TEST_F(BadScreenContent, TheLinterNamesFileObjectAndFieldOfEachMissingReference) {
    // The linter needs nothing but the folder: no canvas, manager or loaded content is set up for
    // it.
    const auto report = engine::ContentLint::Run(kFixture);
    EXPECT_EQ(report.faults, kMissing);
}

TEST_F(BadScreenContent, TheGameReportsTheSameAndGoesOnWithoutThoseElements) {
    engine::ContentLoader::LoadAll(kFixture);
    GameManager& gm = GameManager::Instance();
    // With the manager's component switched off and its stats made by hand, the test drives the
    // game itself through ChangeState.
    gm.SetEnabled(false);
    gm.Stats = std::make_shared<PlayerStats>();
    // Mode 1 makes the tutorial due when play starts; the tap at the end of the test must bring it
    // to 0.
    gm.Stats->TutorialMode = 1;
    engine::GameObject& canvas = engine::CreateGameObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("BrokenHud");
    ASSERT_TRUE(prefab);
    // Placed under the canvas, the screen is reported as /Canvas/BrokenHud, where the linter says
    // /BrokenHud after the prefab's file name.
    engine::GameObject& hudGo = engine::Instantiate(*prefab, &canvas.transform());
    auto* hud = hudGo.GetComponent<GameUI>();
    UIManager& ui = UIManager::Instance();
    // The screen is handed over before Init and EndInit, because the log is searched for its
    // faults right after those two calls.
    ui.GameUI = hud;
    TutorialManager& tutorial = TutorialManager::Instance();
    tutorial.Init();
    ui.Init();
    ui.EndInit();
    for (const char* field :
         {"GameUI.balanceText", "GameUI.swipeIndicator", "GameUI.tutorialPanel"})
        EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                                [&](const std::string& l) {
                                    // The start of the line and its tail from the object's path on
                                    // are compared; whatever the log puts between them is left
                                    // open.
                                    return l.starts_with("screens: ") &&
                                           l.find(": /Canvas/BrokenHud: " + std::string(field) +
                                                  ": not set") != std::string::npos;
                                }))
            << field << "\n"
            << ::testing::PrintToString(log);

    gm.ChangeState(GameState::PLAY);
    EXPECT_TRUE(hud->IsActive);
    // balanceText is one of the missing fields, so there is no text to compare: the call passes by
    // coming back.
    hud->SetBalanceText(42);
    hud->SetLevelText(3);
    // SetLevelText(3) writes the next level, 3 + 1 = 4, after the current one, and with a single
    // label for all of them the last text stays.
    EXPECT_EQ(hud->levelText->text, "4")
        << "what is there still works (one label stands for all three; the next level is last)";
    RunFor(1.0f);
    EXPECT_TRUE(tutorial.isTutorialActive) << "the tutorial runs with nothing to show";
    // The tap is fed to the input and takes effect in the next frame, hence the single frame
    // before the checks. It ends the tutorial and clears its mode in the stats.
    engine::Input::FeedPointerDown({10, 10});
    Frames(1);
    EXPECT_FALSE(tutorial.isTutorialActive);
    EXPECT_EQ(gm.Stats->TutorialMode, 0);
}

TEST_F(BadScreenContent, ABrokenCompleteScreenStillFillsItsGaugeAndMovesTheLevelOn) {
    engine::ContentLoader::LoadAll(kFixture);
    GameManager& gm = GameManager::Instance();
    gm.SetEnabled(false);
    gm.Stats = std::make_shared<PlayerStats>();
    engine::GameObject& canvas = engine::CreateGameObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("BrokenEndScreen");
    ASSERT_TRUE(prefab);
    auto* screen =
        engine::Instantiate(*prefab, &canvas.transform()).GetComponent<EndGameCompleteUI>();
    ASSERT_TRUE(screen);
    UIManager& ui = UIManager::Instance();
    ui.LevelCompleteEndUI = screen;
    ui.Init();
    ui.EndInit();
    // The fault in the loop's length is logged at start-up, before the gauge is used for the first
    // time.
    EXPECT_TRUE(Logged("/Canvas/BrokenEndScreen: ShopLoopController._sushiLoop: must be 1 or more"))
        << ::testing::PrintToString(log);
    LevelManager::Instance().LevelIndex = 1;
    gm.ChangeState(GameState::END_GAME_COMPLETE);
    EXPECT_TRUE(screen->IsActive);
    // Long enough for the gauge's animation to finish, so that the checks below see its final
    // fill.
    RunFor(1.0f);
    EXPECT_EQ(LevelManager::Instance().LevelIndex, 2);
    const ShopLoopController& loop = *screen->_shopLoopController;
    // Level 1 is the first of four steps, and 1 / 4 = 0.25. The fill therefore shows that the
    // replacement value of 4 is really used in the sum, not just named in the log.
    EXPECT_FLOAT_EQ(loop._sushiFill->fillAmount, 0.25f) << "a loop of four in place of none";
    EXPECT_EQ(loop._sushiFillPercent->text, "25%");
}

// The end screens' buttons slide with their containers: a button set straight on the screen is
// reported with its own problem, after the screen's empty references and before the animated
// screen's own.
TEST_F(BadScreenContent, AnEndScreenButtonOutsideAContainerIsReportedInItsPlace) {
    // Calls the check on one object tree without loading any content; "end.json" merely stands
    // where a file's name would be in each line.
    auto faults = [](engine::GameObject& screen) {
        std::vector<std::string> out;
        AuthoredReferences::Check(screen, "end.json", out);
        return out;
    };
    // Builds an expected line from "object:field". For example
    // "Fail:AnimatedEndGameFailUI.uiParent" becomes "end.json: /Fail:
    // AnimatedEndGameFailUI.uiParent: " and then the problem, or the usual text for an empty
    // reference when none is given.
    auto line = [](const std::string& field, const std::string& problem = "") {
        return "end.json: /" + field.substr(0, field.find(':')) + ": " +
               field.substr(field.find(':') + 1) + ": " +
               (problem.empty() ? "not set; the screen goes on without this element" : problem);
    };
    const std::string container =
        "must sit in a container with a RectTransform; it is not moved in";

    engine::GameObject& complete = engine::CreateGameObject("Complete");
    auto& completeUi = complete.AddComponent<AnimatedEndGameCompleteUI>();
    // The one reference that is set, with the button's parent being the screen itself instead of a
    // container.
    completeUi.continueButton =
        &engine::CreateGameObject("Continue", &complete.transform()).AddComponent<engine::Button>();
    // Ten lines: five empty references of the complete screen, the button's own problem in sixth
    // place, then the four of the animated variant.
    EXPECT_EQ(faults(complete),
              (std::vector<std::string>{
                  line("Complete:AnimatedEndGameCompleteUI.uiParent"),
                  line("Complete:AnimatedEndGameCompleteUI.gainedBalanceText"),
                  line("Complete:AnimatedEndGameCompleteUI.canvasGroup"),
                  line("Complete:AnimatedEndGameCompleteUI._shopLoopController"),
                  line("Complete:AnimatedEndGameCompleteUI.highScore"),
                  line("Complete:AnimatedEndGameCompleteUI.continueButton", container),
                  line("Complete:AnimatedEndGameCompleteUI.levelBanner"),
                  line("Complete:AnimatedEndGameCompleteUI.completedBanner"),
                  line("Complete:AnimatedEndGameCompleteUI.rewardBanner"),
                  line("Complete:AnimatedEndGameCompleteUI.LevelText")}));

    engine::GameObject& fail = engine::CreateGameObject("Fail");
    auto& failUi = fail.AddComponent<AnimatedEndGameFailUI>();
    failUi.retryButton =
        &engine::CreateGameObject("Retry", &fail.transform()).AddComponent<engine::Button>();
    // On the failed screen the button's line closes the list, after the animated variant's fields.
    EXPECT_EQ(faults(fail), (std::vector<std::string>{
                                line("Fail:AnimatedEndGameFailUI.uiParent"),
                                line("Fail:AnimatedEndGameFailUI.failedImage"),
                                line("Fail:AnimatedEndGameFailUI.canvasGroup"),
                                line("Fail:AnimatedEndGameFailUI.levelBanner"),
                                line("Fail:AnimatedEndGameFailUI.failedBanner"),
                                line("Fail:AnimatedEndGameFailUI.LevelText"),
                                line("Fail:AnimatedEndGameFailUI.retryButton", container)}));

    // In a container with a layout rectangle, the buttons are as they should be.
    engine::GameObject& holder = engine::CreateGameObject("Holder", &complete.transform());
    holder.AddComponent<engine::RectTransform>();
    completeUi.continueButton =
        &engine::CreateGameObject("Continue", &holder.transform()).AddComponent<engine::Button>();
    // The button now points into the holder, so its line goes and 10 - 1 = 9 remain; the other
    // references are still empty.
    EXPECT_EQ(faults(complete).size(), 9u);
}

}  // namespace
