#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "economy/CurrencyManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Button.h"
#include "run/PlayerController.h"
#include "screens/GameUI.h"
#include "screens/TutorialManager.h"
#include "screens/TutorialPanel.h"
#include "screens/UIManager.h"
#include "tests/support/GameTest.h"

using namespace Zanfor;

namespace {

// The real game scene, booted into the main menu of a fresh player.
class HudTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        Boot();
        Frames(2);
        gm = &GameManager::Instance();
        hud = dynamic_cast<GameUI*>(UIManager::Instance().GameUI.Get());
        tutorial = &TutorialManager::Instance();
        ASSERT_TRUE(hud) << "the scene's screen manager holds the HUD";
        ASSERT_EQ(gm->currentGameState, GameState::MAIN_MENU);
    }
    void Press(glm::vec2 at = {540, 1000}) {
        engine::Input::FeedPointerDown(at);
        Frames(1);
        engine::Input::FeedPointerUp(at);
        Frames(1);
    }
    engine::RectTransform& Hand() { return *hud->SwipeIndicator()->indicatorImage; }
    bool HandShown() { return hud->SwipeIndicator()->gameObject().activeSelf(); }
    GameManager* gm = nullptr;
    GameUI* hud = nullptr;
    TutorialManager* tutorial = nullptr;
};

TEST_F(HudTest, LabelsFollowTheLevelAndTheBalanceWhileHiddenAndTheBalancePops) {
    EXPECT_FALSE(hud->IsActive);
    EXPECT_EQ(hud->balanceText->text, "100") << "a new player's balance, heard at start-up";
    EXPECT_EQ(hud->levelText->text, "Level 1");

    hud->SetLevelText(9);
    EXPECT_EQ(hud->levelText->text, "Level 9");
    EXPECT_EQ(hud->currentLevelText->text, "9");
    EXPECT_EQ(hud->nextLevelText->text, "10");

    engine::Transform& popped = *hud->balanceText->transform().parent();
    RunFor(0.5f);  // the pop of the start-up balance is over
    CurrencyManager::Instance().Spend(105);
    EXPECT_EQ(hud->balanceText->text, "-5");
    RunFor(0.15f);
    EXPECT_NEAR(popped.localScale().x, 1.2f, 1e-4f);
    RunFor(0.1f);
    EXPECT_LT(popped.localScale().x, 1.2f);
    EXPECT_GT(popped.localScale().x, 1.0f);
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(popped.localScale().x, 1.0f);
}

TEST_F(HudTest, TheLevelBarFillsAsEnemiesAreLeftBehind) {
    // The fill is the share already passed, (total - left) / total: 5 enemies with 2 left give 3 /
    // 5 = 0.6.
    const struct {
        int total, left;
        float fill;
    } cases[] = {{5, 5, 0.0f}, {5, 0, 1.0f}, {5, 2, 0.6f}, {5, 4, 0.2f}, {3, 1, 2.0f / 3.0f}};
    for (const auto& c : cases) {
        hud->SetLevelBar(c.total, c.left);
        EXPECT_FLOAT_EQ(hud->progressBarFillImage->fillAmount, c.fill) << c.total << " " << c.left;
    }
}

// In a run the bar is the runner's way along its track: empty at the tap, rising while it runs,
// held while it waits at the bistro, full at the level end. It never moved before (only the
// example level drove it).
TEST_F(HudTest, TheLevelBarFillsWithTheRunnersWayAlongTheTrack) {
    gm->OnGameStartState();
    Frames(1);
    EXPECT_NEAR(hud->levelProgress, 0.0f, 0.01f) << "empty at the start";
    float last = hud->levelProgress;
    bool rose = false, held = false;
    engine::GameObject* sell =
        engine::Scene::Current().Find("/Canvas/GameUI/Content/RestaurantParent/SellButton");
    ASSERT_TRUE(sell);
    for (int frame = 0; frame < 60 * 120 && gm->currentGameState == GameState::PLAY; ++frame) {
        Frames(1);
        const float now = hud->levelProgress;
        EXPECT_GE(now, last - 1e-6f) << "the bar never goes back";
        EXPECT_FLOAT_EQ(hud->progressBarFillImage->fillAmount, now);
        if (now > last) rose = true;
        last = now;
        if (sell->activeInHierarchy()) {
            // Waiting at the bistro, part of the way along.
            held = true;
            EXPECT_GT(now, 0.5f);
            EXPECT_LT(now, 0.95f);
            sell->GetComponent<engine::Button>()->Click();
        }
    }
    EXPECT_TRUE(rose);
    EXPECT_TRUE(held) << "the run stopped at the bistro";
    EXPECT_EQ(gm->currentGameState, GameState::END_GAME_COMPLETE);
    EXPECT_NEAR(last, 1.0f, 0.01f) << "full at the level end";
}

TEST_F(HudTest, ShownWithAFadeOnPlayAndHiddenWhenTheLevelEnds) {
    Press();
    ASSERT_EQ(gm->currentGameState, GameState::PLAY);
    EXPECT_TRUE(hud->IsActive);
    EXPECT_TRUE(hud->UIParent()->gameObject().activeSelf());
    // Only the frames of Press have run since the level began, so the fade has barely started.
    EXPECT_LT(hud->canvasGroup->alpha, 0.2f);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(hud->canvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(hud->ScaleFactor(), 1.0f);
    gm->ChangeState(GameState::END_GAME_FAIL);
    EXPECT_FALSE(hud->IsActive);
    EXPECT_FALSE(hud->UIParent()->gameObject().activeSelf());
}

TEST_F(HudTest, TheTutorialSweepsTheHandHalfASecondAfterPlayAndTheFirstFreshPressEndsIt) {
    ASSERT_EQ(gm->Stats->TutorialMode, 1) << "a fresh player has the tutorial to do";
    // Held through the start of the level: not a fresh press once the tutorial shows.
    engine::Input::FeedPointerDown({540, 1000});
    Frames(1);
    ASSERT_EQ(gm->currentGameState, GameState::PLAY);
    hud->scaleFactor = 2.0f;  // as on a phone of 2160 px: positions are pixels / 2
    RunFor(0.45f);
    EXPECT_FALSE(tutorial->isTutorialActive);
    EXPECT_FALSE(HandShown());
    RunFor(0.1f);
    ASSERT_TRUE(tutorial->isTutorialActive);
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(hud->tutorialPanel->IsActive);

    // The sweep: from the middle (x 270) to 370 in half a second, then between 370 and 170.
    EXPECT_GT(Hand().anchoredPosition.x, 270.0f);
    EXPECT_LT(Hand().anchoredPosition.x, 300.0f) << "just set off from the middle";
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        hi = std::max(hi, Hand().anchoredPosition.x);
    }
    EXPECT_NEAR(hi, 370.0f, 0.05f) << "at the right end after half a second";
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        lo = std::min(lo, Hand().anchoredPosition.x);
        hi = std::max(hi, Hand().anchoredPosition.x);
        EXPECT_FLOAT_EQ(Hand().anchoredPosition.y, 200.0f);
    }
    EXPECT_NEAR(lo, 170.0f, 0.05f);
    EXPECT_NEAR(hi, 370.0f, 0.05f) << "and back: a yoyo";

    Frames(30);
    EXPECT_TRUE(tutorial->isTutorialActive) << "the held finger does not end it";
    engine::Input::FeedPointerUp({540, 1000});
    Frames(1);
    EXPECT_TRUE(tutorial->isTutorialActive) << "nor does lifting it";

    engine::Input::FeedPointerDown({300, 600});
    Frames(1);
    EXPECT_FALSE(tutorial->isTutorialActive);
    EXPECT_EQ(gm->Stats->TutorialMode, 0) << "in memory at once, before any save";
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(hud->SwipeIndicator()->swipeTween.IsActive());
    EXPECT_TRUE(hud->tutorialPanel->IsActive) << "the card fades out first";
    RunFor(0.3f);
    EXPECT_FALSE(hud->tutorialPanel->IsActive);
    EXPECT_FALSE(hud->tutorialPanel->gameObject().activeSelf());
}

TEST_F(HudTest, TheHandStartsAtTheMiddleOfA1080PxScreenWithScaleFactorTwo) {
    hud->scaleFactor = 2.0f;
    hud->SwipeIndicator()->SetActive(true);
    // No frame runs between starting the animation and the check, so this reads the start position
    // itself, before any sweep.
    hud->SwipeIndicator()->PlaySwipeAnimation();
    EXPECT_EQ(Hand().anchoredPosition, glm::vec2(270.0f, 200.0f));
}

// In a landscape window (1920 x 1080, scale factor 0.5625) the HUD stands in a portrait frame
// from x 656.25: the sweep starts at the frame's middle, and a hand sent to a screen point lands
// on that point, the frame's offset taken off.
TEST_F(HudTest, InALandscapeWindowTheHandSweepsAndPointsWithinThePortraitFrame) {
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
    hud->scaleFactor = 0.5625f;
    SwipeIndicator& s = *hud->SwipeIndicator();
    s.SetActive(true);
    s.PlaySwipeAnimation();
    EXPECT_NEAR(Hand().anchoredPosition.x, 303.0f / 0.5625f, 1e-3f) << "half the frame, 303 px";
    s.DisplayByScreenPosition({960, 540, 0}, {1060, 540, 0}, 1.0f, engine::LoopType::Yoyo,
                              engine::Ease::Linear);
    EXPECT_NEAR(Hand().anchoredPosition.x, 540.0f, 1e-3f) << "the window's middle";
    EXPECT_NEAR(Hand().anchoredPosition.y, 960.0f, 1e-3f);
    Frames(1);
    Hand().UpdateLayout();
    EXPECT_NEAR(Hand().ScreenRect().center().x, 960.0f, 3.0f) << "drawn where it was sent";
}

TEST_F(HudTest, NoTutorialWhenItIsDoneOrSwitchedOff) {
    struct Case {
        int mode;
        bool enabled;
    };
    // The tutorial needs mode 1 and the switch on together; each case breaks one of the two. Going
    // back to MAIN_MENU lets Press start a level again, and the one second waited is twice the
    // delay after which the hand would show.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}}) {
        gm->Stats->TutorialMode = c.mode;
        tutorial->isEnabled = c.enabled;
        gm->ChangeState(GameState::MAIN_MENU);
        Frames(2);
        Press();
        ASSERT_EQ(gm->currentGameState, GameState::PLAY);
        RunFor(1.0f);
        EXPECT_FALSE(tutorial->isTutorialActive) << c.mode << " " << c.enabled;
        EXPECT_FALSE(HandShown()) << c.mode << " " << c.enabled;
        EXPECT_FALSE(hud->tutorialPanel->IsActive) << c.mode << " " << c.enabled;
    }
}

// On the desktop the first steer is the first touch: a steering key, or the stick past its
// dead zone; a stick resting inside the zone is not.
TEST_F(HudTest, AFirstSteerByKeysOrTheStickEndsTheTutorial) {
    struct Case {
        const char* name;
        std::function<void()> steer;
        bool ends;
    };
    const Case cases[] = {
        {"a key", [] { engine::Input::FeedKeyDown(engine::KeyCode::Left); }, true},
        {"the stick", [] { engine::Input::FeedStick(0.8f); }, true},
        {"a drifting stick", [] { engine::Input::FeedStick(0.1f); }, false},
    };
    Press();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->Stats->TutorialMode = 1;
        tutorial->StartTutorial();
        c.steer();
        Frames(1);
        EXPECT_EQ(tutorial->isTutorialActive, !c.ends);
        EXPECT_EQ(gm->Stats->TutorialMode, c.ends ? 0 : 1);
        engine::Input::Reset();
        Frames(1);
    }
}

TEST_F(HudTest, LeavingPlayKeepsTheTutorialForTheNextPressAfterComingBack) {
    Press();
    RunFor(0.6f);
    ASSERT_TRUE(tutorial->isTutorialActive);
    gm->ChangeState(GameState::END_GAME_FAIL);
    Press();
    EXPECT_TRUE(tutorial->isTutorialActive) << "presses outside PLAY do not count";
    EXPECT_EQ(gm->Stats->TutorialMode, 1);
    // Back in PLAY the tutorial is still active from before, so the next press ends it without
    // another wait.
    gm->ChangeState(GameState::PLAY);
    Press();
    EXPECT_FALSE(tutorial->isTutorialActive);
    EXPECT_EQ(gm->Stats->TutorialMode, 0);
}

// The hint teaches steering: when the runner stops steering (the slicing stops it, the bistro's
// centring ends it for the level) the hand and the card go, a press meanwhile (a tap on SELL)
// does not end the tutorial, and when steering comes back so does the hint, until a fresh press.
TEST_F(HudTest, TheHintGoesWhenSteeringStopsAndAPressWhileItIsAwayDoesNotCount) {
    Press();
    RunFor(0.6f);
    ASSERT_TRUE(HandShown());
    PlayerController& runner = *PlayerController::Instance;
    const struct {
        const char* name;
        std::function<void()> stop;
    } stops[] = {
        {"the slicing's stop", [&] { runner.StopMoving(); }},
        {"the bistro's centring", [&] { runner.ResetPlayerPositionToMiddle(); }},
    };
    for (const auto& s : stops) {
        SCOPED_TRACE(s.name);
        s.stop();
        Frames(1);
        EXPECT_FALSE(HandShown());
        RunFor(0.3f);
        EXPECT_FALSE(hud->tutorialPanel->gameObject().activeSelf()) << "the card faded out";
        Press();
        EXPECT_TRUE(tutorial->isTutorialActive) << "a press with nothing to steer";
        EXPECT_EQ(gm->Stats->TutorialMode, 1);

        runner.StartMoving();
        runner.MoveActivate();
        Frames(1);
        EXPECT_TRUE(HandShown()) << "steering again";
        EXPECT_TRUE(hud->tutorialPanel->IsActive);
    }
    Press();
    EXPECT_FALSE(tutorial->isTutorialActive);
    EXPECT_EQ(gm->Stats->TutorialMode, 0);
}

}  // namespace
