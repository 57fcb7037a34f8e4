/*
 * Drives the screen manager, single panels and two scale animations by hand, and checks the order
 * and timing of what they do. Probe classes write each hook to a shared trace, together with the
 * flag and visibility the hook found. The fixture fills the manager's four slots, runs Init and
 * then EndInit, and the tests change the game state and compare the lines added since a mark. The
 * animation tests use real scale values over simulated time instead of the trace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/events/Event.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "screens/BaseUI.h"
#include "screens/UIButton.h"
#include "screens/UIManager.h"
#include "screens/UIPanel.h"
#include "screens/UIPulse.h"
#include "tests/support/EngineTest.h"

using namespace Zanfor;

namespace {

// Points at the running test's trace, which the fixture owns. It is null outside a test, and Note
// then drops its line.
std::vector<std::string>* g_trace = nullptr;
void Note(const std::string& what) {
    if (g_trace) g_trace->push_back(what);
}

// A screen that writes each step it takes, with what it could see at that moment.
class ProbeUI : public BaseUI {
public:
    // SetUIState hands this to the base class, and UIManager::Init calls SetUIState, so it must be
    // set before that Init.
    GameState bound = GameState::PLAY;
    std::string label;
    int updates = 0, heard = 0;

    // Records the step and still runs the base Reset, so the probe behaves like a real screen.
    void Reset() override {
        Note(label + ".Reset");
        BaseUI::Reset();
    }
    void SetUIState() override {
        Note(label + ".SetUIState");
        instanceState = bound;
    }
    void OnInit() override { Note(label + ".OnInit"); }
    void OnActivate() override { Note(label + ".OnActivate" + Seen()); }
    void OnDeactivate() override { Note(label + ".OnDeactivate" + Seen()); }
    void Update() override { ++updates; }
    void Hear(int) { ++heard; }

private:
    // Flag and content as the hook finds them.
    std::string Seen() const {
        // A screen without a content parent counts as hidden. The leading space lets the result
        // follow a hook name directly, as in "menu.OnActivate active shown".
        const bool shown = uiParent && uiParent->gameObject().activeSelf();
        return std::string(IsActive ? " active" : " inactive") + (shown ? " shown" : " hidden");
    }
};

// Unlike a screen, a panel shows and hides its own object, so the hooks read that object's flag
// and not a content child's.
class ProbePanel : public UIPanel {
public:
    void OnInit() override { Note("panel.OnInit"); }
    void OnActivate() override {
        Note(std::string("panel.OnActivate") + (gameObject().activeSelf() ? " shown" : " hidden"));
    }
    void OnDeactivate() override {
        Note(std::string("panel.OnDeactivate") +
             (gameObject().activeSelf() ? " shown" : " hidden"));
    }
};

class ScreenFramework : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before the screens exist, so that the trace holds their steps from the first one.
        g_trace = &trace;
        gm = &GameManager::Instance();
        gm->SetEnabled(false);  // no start-up: the test drives the state changes itself
        ui = &UIManager::Instance();
        ui->MainMenuUI = Screen("menu", GameState::MAIN_MENU);
        ui->GameUI = Screen("hud", GameState::PLAY);
        ui->FailEndUI = Screen("fail", GameState::END_GAME_FAIL);
        ui->LevelCompleteEndUI = Screen("complete", GameState::END_GAME_COMPLETE);
        // Init runs the screens' Reset, SetUIState and OnInit, so all slots are filled first.
        // EndInit comes after it and reports empty slots.
        ui->Init();
        ui->EndInit();
    }
    void TearDown() override {
        // Cleared before the base teardown, so that hooks run while the scene is taken down write
        // nothing.
        g_trace = nullptr;
        EngineTest::TearDown();
    }

    // Makes a screen whose content is a child object. Hiding the child leaves the screen's own
    // object active, which is what keeps its updates running.
    ProbeUI* Screen(const std::string& label, GameState state) {
        engine::GameObject& go = engine::CreateGameObject(label);
        engine::GameObject& content = engine::CreateGameObject("Content", &go.transform());
        auto& s = go.AddComponent<ProbeUI>();
        s.label = label;
        s.bound = state;
        s.uiParent = &content.transform();
        return &s;
    }
    // The cast is unchecked. It holds because Screen puts a ProbeUI in each slot, so a slot set to
    // null must not be passed here.
    ProbeUI& Probe(const engine::Ref<BaseUI>& r) { return *static_cast<ProbeUI*>(r.Get()); }
    // Copies the lines from index `from` to the end. A mark taken at 12 with 14 lines now gives
    // the last two.
    std::vector<std::string> Since(size_t from) const {
        return {trace.begin() + static_cast<long>(from), trace.end()};
    }

    std::vector<std::string> trace;
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(ScreenFramework, InitHidesEveryScreenAndRunsItsStepsInOrder) {
    // Four screens with three steps each make 12 lines, and one screen finishes its steps before
    // the next begins.
    const std::vector<std::string> expected = {
        "menu.Reset",     "menu.SetUIState", "menu.OnInit",         "hud.Reset",
        "hud.SetUIState", "hud.OnInit",      "fail.Reset",          "fail.SetUIState",
        "fail.OnInit",    "complete.Reset",  "complete.SetUIState", "complete.OnInit"};
    EXPECT_EQ(trace, expected);
    for (auto* r : {&ui->MainMenuUI, &ui->GameUI, &ui->FailEndUI, &ui->LevelCompleteEndUI}) {
        EXPECT_FALSE(Probe(*r).IsActive);
        EXPECT_FALSE(Probe(*r).uiParent->gameObject().activeSelf());
    }
    // The array follows the slot order of menu, hud, fail, complete, so index 1 is the hud.
    ASSERT_EQ(ui->ALLUIArray.size(), 4u);
    EXPECT_EQ(ui->ALLUIArray[1].Get(), ui->GameUI.Get());
}

TEST_F(ScreenFramework, StateChangesHideFirstThenShowTheBoundScreenAndLogTheNameOnce) {
    size_t mark = trace.size();
    gm->ChangeState(GameState::MAIN_MENU);
    EXPECT_EQ(Since(mark), (std::vector<std::string>{"menu.OnActivate active shown"}))
        << "nothing was shown before, so no screen's OnDeactivate runs";

    gm->ChangeState(GameState::PLAY);
    // Marked after PLAY is entered, so the change from menu to hud stays out of the comparison.
    mark = trace.size();
    gm->ChangeState(GameState::END_GAME_COMPLETE);
    // The old screen's flag and content are already off when its hook runs, and the new one's are
    // already on. A hook can therefore rely on the state it is named for.
    EXPECT_EQ(Since(mark), (std::vector<std::string>{"hud.OnDeactivate inactive hidden",
                                                     "complete.OnActivate active shown"}));

    mark = trace.size();
    gm->ChangeState(GameState::END_GAME_COMPLETE);
    EXPECT_EQ(Since(mark), (std::vector<std::string>{"complete.OnDeactivate inactive hidden",
                                                     "complete.OnActivate active shown"}))
        << "the same state again replays the entry";

    gm->ChangeState(GameState::START);
    EXPECT_FALSE(Probe(ui->LevelCompleteEndUI).IsActive) << "no screen belongs to START";

    // Each entry logs the state's name once: three states were entered once, and END_GAME_COMPLETE
    // twice.
    for (const char* name : {"MAIN_MENU", "PLAY", "START"})
        EXPECT_EQ(std::count(log.begin(), log.end(), name), 1) << name;
    EXPECT_EQ(std::count(log.begin(), log.end(), "END_GAME_COMPLETE"), 2);
}

TEST_F(ScreenFramework, AHiddenScreenKeepsRunningAndHearingEvents) {
    ProbeUI& hud = Probe(ui->GameUI);
    engine::Event<int> balance;
    balance.Add(&hud, &ProbeUI::Hear);
    gm->ChangeState(GameState::MAIN_MENU);
    // No frame has run before this, so three frames give exactly three updates.
    Frames(3);
    balance.Invoke(5);
    EXPECT_FALSE(hud.IsActive);
    EXPECT_TRUE(hud.isActiveAndEnabled()) << "only the content is hidden, not the screen";
    EXPECT_EQ(hud.updates, 3);
    EXPECT_EQ(hud.heard, 1);
}

TEST_F(ScreenFramework, AnEmptyScreenSlotIsReportedAndTheOthersStillWork) {
    // The fixture has already initialised the manager, so both steps run again to meet the empty
    // slot. The log is cleared in between to show that the report comes from EndInit.
    ui->FailEndUI = nullptr;
    ui->Init();
    log.clear();
    ui->EndInit();
    EXPECT_TRUE(Logged("UIManager.FailEndUI: no screen set")) << ::testing::PrintToString(log);
    // Entering the state whose slot is empty must pass without harm, and the next change must
    // still show the hud.
    gm->ChangeState(GameState::END_GAME_FAIL);
    gm->ChangeState(GameState::PLAY);
    EXPECT_TRUE(Probe(ui->GameUI).IsActive);
}

TEST_F(ScreenFramework, APanelShowsItsOwnObjectAroundItsHooks) {
    engine::GameObject& go = engine::CreateGameObject("Panel");
    auto& panel = go.AddComponent<ProbePanel>();
    const size_t mark = trace.size();
    panel.Init();
    EXPECT_FALSE(go.activeSelf());
    panel.Activate();
    EXPECT_TRUE(panel.IsActive);
    panel.Deactivate();
    EXPECT_FALSE(panel.IsActive);
    // The object is shown before OnActivate and hidden before OnDeactivate, the same order the
    // screens keep.
    EXPECT_EQ(Since(mark), (std::vector<std::string>{"panel.OnInit", "panel.OnActivate shown",
                                                     "panel.OnDeactivate hidden"}));
}

class UIButtonTest : public test::EngineTest {};

// The button is authored at 0.3 of its holder: that is the size it is reset to and grows back
// to, never one.
TEST_F(UIButtonTest, TheAuthoredScaleIsKeptOnCreationAndGrownBackToEachTimeItIsEnabled) {
    engine::GameObject& holder = engine::CreateGameObject("PlayHolder");
    // The holder stays off until the scale and ease are set, so enabling it later starts the
    // animation with these values.
    holder.SetActive(false);
    engine::GameObject& child = engine::CreateGameObject("PlayButton", &holder.transform());
    child.AddComponent<engine::RectTransform>();
    engine::Button& button = child.AddComponent<engine::Button>();
    child.transform().SetLocalScale(glm::vec3(0.3f));
    auto& ub = holder.AddComponent<UIButton>();
    ub.easeType = engine::Ease::Linear;
    holder.SetActive(true);
    EXPECT_EQ(ub.currentButton.Get(), &button);
    EXPECT_EQ(child.transform().localScale(), glm::vec3(0.3f)) << "kept when created";
    RunFor(0.7f);
    EXPECT_EQ(child.transform().localScale(), glm::vec3(0.3f)) << "the first tween runs 0.3 to 0.3";

    holder.SetActive(false);
    // Shrunk while hidden, so enabling has to grow it from 0.1 back to the remembered 0.3 rather
    // than take 0.1 as the new size.
    child.transform().SetLocalScale(glm::vec3(0.1f));
    holder.SetActive(true);
    RunFor(0.3f);
    const float half = child.transform().localScale().x;
    // Half of the way from 0.1 to 0.3 is 0.1 + 0.5 * 0.2 = 0.2. Reaching it after 0.3 s means the
    // whole tween takes 0.6 s, which the next 0.35 s completes.
    EXPECT_NEAR(half, 0.2f, 0.01f) << "linear: half way after half the time";
    RunFor(0.35f);
    EXPECT_FLOAT_EQ(child.transform().localScale().x, 0.3f);
}

// A hint authored at half size breathes between its own size and `scale` times it, and is back
// at its own size when hidden.
TEST_F(UIButtonTest, APulseBreathesFromTheHintsAuthoredSize) {
    engine::GameObject& hint = engine::CreateGameObject("Hint");
    hint.SetActive(false);
    hint.transform().SetLocalScale(glm::vec3(0.5f));
    auto& pulse = hint.AddComponent<UIPulse>();
    pulse.scale = 1.1f;
    pulse.period = 1.0f;
    hint.SetActive(true);
    // Both start beyond the expected range of 0.5 to 0.55, so the first sample replaces them.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        lo = std::min(lo, hint.transform().localScale().x);
        hi = std::max(hi, hint.transform().localScale().x);
    }
    EXPECT_NEAR(lo, 0.5f, 1e-3f);
    // The peak is the authored size times `scale`: 0.5 * 1.1 = 0.55.
    EXPECT_NEAR(hi, 0.55f, 1e-3f);
    hint.SetActive(false);
    EXPECT_EQ(hint.transform().localScale(), glm::vec3(0.5f));
}

}  // namespace
