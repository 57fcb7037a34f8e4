// The end-of-level screens and the reward gauge in the real game scene: the scene's animated
// screens, and the plain ones placed in their stead.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/PlayerStats.h"
#include "core/SaveLoadManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticBackend.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "screens/AnimatedEndGameCompleteUI.h"
#include "screens/AnimatedEndGameFailUI.h"
#include "screens/EndGameCompleteUI.h"
#include "screens/EndGameFailUI.h"
#include "screens/MainMenuUI.h"
#include "screens/ShopLoopController.h"
#include "screens/UIManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/SampleSaves.h"

using namespace Zanfor;

namespace {

// The PlayerPrefs key that holds the best gain so far. Tests delete or preset it to decide whether
// the badge is due.
constexpr const char* kBest = "HighScoreUI";
// From the screen's entry until an offer's panel has grown into place: the screen finishes, a
// moment passes, the camera eases over to the display, the panel grows in.
constexpr float kOfferUp = 2.7f;

// Boots the real game scene and keeps pointers to the managers, both end screens and the gauge in
// use. A test calls Start itself, after whatever must be in place before the boot, such as a save,
// a window size or a recording backend. The pointers are null until then.
class EndScreensTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A portrait window of 1080 x 1920. The reward banner and its money start half the width,
        // 540, beyond their own size, so the positions expected below depend on it.
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
    }
    void Start() {
        Boot();
        Frames(2);
        gm = &GameManager::Instance();
        lm = &LevelManager::Instance();
        ui = &UIManager::Instance();
        complete = dynamic_cast<AnimatedEndGameCompleteUI*>(ui->LevelCompleteEndUI.Get());
        fail = dynamic_cast<AnimatedEndGameFailUI*>(ui->FailEndUI.Get());
        // A failed ASSERT in a helper returns from the helper, not from the test that called it;
        // the test goes on with the failure recorded.
        ASSERT_TRUE(complete) << "the game scene shows the animated level-complete screen";
        ASSERT_TRUE(fail) << "and the animated level-failed screen";
        loop = complete->_shopLoopController.Get();
        ASSERT_TRUE(loop);
        ASSERT_EQ(gm->currentGameState, GameState::MAIN_MENU);
    }
    // The plain screens, placed on the game's canvas in the animated ones' stead.
    void UsePlainScreens() {
        engine::GameObject* canvas = engine::Scene::Current().Find("/Canvas");
        ASSERT_TRUE(canvas);
        auto& db = engine::AssetDatabase::Instance();
        auto completePrefab = db.Find<engine::Prefab>("EndGameCompleteUI");
        auto failPrefab = db.Find<engine::Prefab>("EndGameFailUI");
        ASSERT_TRUE(completePrefab && failPrefab);
        plainComplete = engine::Instantiate(*completePrefab, &canvas->transform())
                            .GetComponent<EndGameCompleteUI>();
        plainFail =
            engine::Instantiate(*failPrefab, &canvas->transform()).GetComponent<EndGameFailUI>();
        ASSERT_TRUE(plainComplete && plainFail);
        // A replaced screen that is showing is closed while UIManager still refers to it;
        // otherwise it would stay up beside its successor.
        for (BaseUI* replaced : {ui->FailEndUI.Get(), ui->LevelCompleteEndUI.Get()})
            if (replaced && replaced->IsActive) replaced->Deactivate();
        ui->FailEndUI = plainFail;
        ui->LevelCompleteEndUI = plainComplete;
        // UIManager holds each screen twice, in a named field and in its array, the failed one at
        // 2 and the complete one at 3. Both places must change together, or the two would disagree
        // about which screen is in use.
        ui->ALLUIArray[2] = plainFail;
        ui->ALLUIArray[3] = plainComplete;
        // The plain screens join after the scene has been set up, so they are initialised by hand,
        // once they are in UIManager's places.
        plainFail->Init();
        plainComplete->Init();
        loop = plainComplete->_shopLoopController.Get();
        ASSERT_TRUE(loop);
    }
    // From the main menu into the level, as a tap does it.
    void Play() {
        Frames(2);
        // Press and release each get a frame of their own, so the menu sees a whole tap, and the
        // state must be PLAY by the end of the second.
        engine::Input::FeedPointerDown({540, 1000});
        Frames(1);
        engine::Input::FeedPointerUp({540, 1000});
        Frames(1);
        ASSERT_EQ(gm->currentGameState, GameState::PLAY);
    }
    // The live level ends as its runner would end it, worth `gained`.
    void EndLevel(LevelEndStatus status, int gained = 0) {
        BaseLevel* level = lm->CurrentLevel.Get();
        ASSERT_TRUE(level);
        // The gain is set first, because LevelEnd changes the state and the screen it opens writes
        // the amount at once.
        level->GainedBalance = gained;
        level->LevelEnd(status);
    }
    // The screen shown for a completed level `levelIndex`, and the gauge left to fill.
    void ShowComplete(int levelIndex) {
        // Goes straight to the end screen without a run. ChangeState raises LevelIndex before it
        // returns, so after ShowComplete(4) it reads 5.
        lm->LevelIndex = levelIndex;
        gm->ChangeState(GameState::END_GAME_COMPLETE);
    }
    // Completes level `levelIndex`; returns the item offered, "" for none, and declines it.
    std::string OfferAfter(int levelIndex) {
        // Waits out the whole sequence, then reads the item before it closes the panel, so that
        // the next level starts with no offer standing.
        ShowComplete(levelIndex);
        RunFor(kOfferUp);
        if (!loop->_getPanel->activeSelf()) return "";
        const std::string item = loop->OfferedItem();
        loop->_getPanelCloseButton->Click();
        return item;
    }
    void Press(engine::Button& button) {
        engine::EventSystem* es = engine::EventSystem::Current();
        ASSERT_TRUE(es);
        // The click goes through the event system to the button's object, as a tap would, and not
        // straight to the button as in OfferAfter.
        es->Click(button.gameObject());
    }
    engine::CanvasGroup& Badge(EndGameCompleteUI& s) { return *s.highScore; }

    GameManager* gm = nullptr;
    LevelManager* lm = nullptr;
    UIManager* ui = nullptr;
    AnimatedEndGameCompleteUI* complete = nullptr;
    AnimatedEndGameFailUI* fail = nullptr;
    EndGameCompleteUI* plainComplete = nullptr;
    EndGameFailUI* plainFail = nullptr;
    ShopLoopController* loop = nullptr;
};

TEST_F(EndScreensTest, EachCompletedLevelFillsAQuarterOfTheGaugeAndMovesTheLevelOn) {
    Start();
    // Fill and set follow from the level alone. For level 18, 17 / 4 = 4 with remainder 1: the
    // sushi index is 4 and the gauge runs from 0.25 to 0.5. Level 41 gives 40 / 4 = 10 with
    // remainder 0, so a new quarter starts from empty.
    const struct {
        int level;
        float from, to;
        const char* percent;
        int sushi, hand, board;
    } cases[] = {{1, 0.0f, 0.25f, "25%", 0, 0, -1},  {2, 0.25f, 0.5f, "50%", 0, 0, -1},
                 {4, 0.75f, 1.0f, "100%", 0, 0, 0},  {5, 0.0f, 0.25f, "25%", 1, 0, 0},
                 {18, 0.25f, 0.5f, "50%", 4, 2, 1},  {42, 0.25f, 0.5f, "50%", 10, 4, 3},
                 {46, 0.25f, 0.5f, "50%", 11, 5, 4}, {41, 0.0f, 0.25f, "25%", 10, 4, 3}};
    // The levels jump about, from 46 back to 41 for example, so nothing here may rest on the gauge
    // having passed through the levels between.
    for (const auto& c : cases) {
        ShowComplete(c.level);
        EXPECT_EQ(lm->LevelIndex, c.level + 1) << c.level;
        EXPECT_FLOAT_EQ(loop->_sushiFill->fillAmount, c.from) << c.level << ": starts where it was";
        RunFor(0.08f);
        EXPECT_FLOAT_EQ(loop->_sushiFill->fillAmount, c.from) << c.level << ": a tenth's delay";
        // That makes 0.53 s since the screen came up; the fill starts after 0.1 s and is complete
        // at 0.5 s.
        RunFor(0.45f);
        EXPECT_FLOAT_EQ(loop->_sushiFill->fillAmount, c.to) << c.level;
        EXPECT_EQ(loop->_sushiFillPercent->text, c.percent) << c.level;
        EXPECT_EQ(loop->_sushiIndex, c.sushi) << c.level;
        EXPECT_EQ(loop->_handIndex, c.hand) << c.level;
        EXPECT_EQ(loop->_boardIndex, c.board) << c.level;
        if (loop->_getPanel->activeSelf()) loop->CloseGetPanel();
    }
}

// Every int32 level number picks a level and shows the screen without overflowing (the
// sanitiser build stops on any overflow). The count stops at the last level a save may hold,
// so that no play writes a save the next start refuses.
TEST_F(EndScreensTest, LevelNumbersAtTheEndsOfTheirRangePickALevelAndShowTheScreen) {
    Start();
    for (int32_t level :
         {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min() + 1, -1, 0,
          kMaxLevelId - 1, kMaxLevelId, std::numeric_limits<int32_t>::max() - 1,
          std::numeric_limits<int32_t>::max()}) {
        // SetCurrentLevel runs on the raw number first, because picking a level and showing the
        // screen are separate sums that could each overflow.
        lm->LevelIndex = level;
        lm->SetCurrentLevel();
        EXPECT_TRUE(lm->CurrentLevel) << level;
        ShowComplete(level);
        RunFor(0.6f);
        if (loop->_getPanel->activeSelf()) loop->CloseGetPanel();
        // Below kMaxLevelId the count goes up, so the lowest int32 becomes the one above it; from
        // kMaxLevelId on it stays. The expected value has the same guard, since level + 1 would
        // itself overflow at the largest int32.
        EXPECT_EQ(lm->LevelIndex, level < kMaxLevelId ? level + 1 : level) << level;
    }
}

TEST_F(EndScreensTest, PlayedFromLevelOneTheOffersComeAsTheRewardLoopPromises) {
    Start();
    // Sushi stages to spare: the sets never run out within these levels.
    const ShopLoopController::SushiSprite stage = loop->_sushiSprites[1];
    // Twenty stages in place of the five authored ones, the added ones being copies of the second.
    // 48 levels fill the gauge 12 times, so the loop stays among the sushi sets to the end.
    loop->_sushiSprites.resize(20, stage);
    std::map<int, std::string> offers;
    for (int level = 1; level <= 48; ++level)
        if (std::string item = OfferAfter(level); !item.empty()) offers[level] = item;
    // Each fourth level offers a sushi set, number level / 4 + 1: 48 gives 13, and the digit 0 in
    // front of it stays, hence "Sushi013". Halfway between, from level 6 on, hands and boards take
    // turns. The list is pinned as it comes, with Hand04 and Board04 each offered twice.
    const std::map<int, std::string> expected = {
        {4, "Sushi02"},   {6, "Hand02"},    {8, "Sushi03"},  {10, "Board02"},  {12, "Sushi04"},
        {14, "Hand03"},   {16, "Sushi05"},  {18, "Board03"}, {20, "Sushi06"},  {22, "Hand04"},
        {24, "Sushi07"},  {26, "Board04"},  {28, "Sushi08"}, {30, "Hand04"},   {32, "Sushi09"},
        {34, "Board04"},  {36, "Sushi010"}, {38, "Hand05"},  {40, "Sushi011"}, {42, "Board05"},
        {44, "Sushi012"}, {46, "Hand07"},   {48, "Sushi013"}};
    EXPECT_EQ(offers, expected);
}

TEST_F(EndScreensTest, OnceTheSushiSetsRunOutABentoBoxFillsAndExtrasStopAlternatingAt39) {
    Start();
    // The number of stages decides when the sets run out, so the expectations below hold for five
    // and would move with another count.
    ASSERT_EQ(loop->_sushiSprites.size(), 5u) << "the authored stages";
    std::map<int, std::string> offers;
    for (int level = 1; level <= 48; ++level) {
        if (std::string item = OfferAfter(level); !item.empty()) offers[level] = item;
        // Level 16 offers Sushi05, the last set there is. The next round, which starts with level
        // 17, would end in a sixth, so from there the gauge shows the bento box.
        if (level == 16) {
            EXPECT_FALSE(loop->_sushiFinished);
            EXPECT_EQ(loop->_sushiFill->sprite->name, "GaugeSushi05");
        }
        if (level == 17) {
            EXPECT_TRUE(loop->_sushiFinished);
            EXPECT_EQ(loop->_sushiFill->sprite->name, "GaugeBento");
            EXPECT_EQ(loop->_sushiBg->sprite->name, "GaugeBentoBack");
        }
    }
    // With the sets used up there is no halfway offer any more: level 18 gives nothing and Board03
    // comes at 20. Extras then follow every four levels, taking turns up to Board05 at 36, and 40,
    // 44 and 48 all bring hands.
    const std::map<int, std::string> expected = {
        {4, "Sushi02"}, {6, "Hand02"},   {8, "Sushi03"},  {10, "Board02"}, {12, "Sushi04"},
        {14, "Hand03"}, {16, "Sushi05"}, {20, "Board03"}, {24, "Hand04"},  {28, "Board04"},
        {32, "Hand05"}, {36, "Board05"}, {40, "Hand06"},  {44, "Hand07"},  {48, "Hand08"}};
    EXPECT_EQ(offers, expected);
}

TEST_F(EndScreensTest, AnOfferJumpsTheGaugeAndShowsTheGetPanelInsteadOfTheScreen) {
    Start();
    ShowComplete(4);
    // The gauge is full at 0.5 s, so at 0.55 s its jump is under way while the offer is still more
    // than a second off.
    RunFor(0.55f);
    EXPECT_NE(loop->_sushiFill->transform().localScale().x, 1.0f) << "the gauge jumps";
    EXPECT_FALSE(loop->_getPanel->activeSelf()) << "the screen is not cut short";
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(loop->_sushiFill->transform().localScale().x, 1.0f) << "and settles";
    EXPECT_FLOAT_EQ(loop->_sushiFillPercent->transform().localScale().x, 1.0f);
    // 0.55 + 0.3 = 0.85 s have passed, so this brings the total to kOfferUp.
    RunFor(kOfferUp - 0.85f);
    ASSERT_TRUE(loop->_getPanel->activeSelf()) << "the full gauge offers the next set";
    EXPECT_FALSE(loop->_core->activeSelf());
    EXPECT_EQ(loop->OfferedItem(), "Sushi02");
    EXPECT_NEAR(loop->_getPanel->transform().localScale().x, 0.7864897f, 1e-6f);

    // A copy of the list, not a reference, so that a change made by the press would show in the
    // comparison.
    const std::vector<int32_t> before = *gm->Stats->unlockedSushies;
    Press(*loop->_getPanelCloseButton);
    EXPECT_FALSE(loop->_getPanel->activeSelf());
    EXPECT_TRUE(loop->_core->activeSelf());
    EXPECT_EQ(*gm->Stats->unlockedSushies, before) << "declined: the set stays locked";
    // Flags count from 0 and names from 1, so Sushi02 is at index 1.
    EXPECT_EQ((*gm->Stats->unlockedSushies)[1], 0);

    // Level 6 takes the gauge from 0.25 to 0.5. It is not full and does not jump, but the extra
    // item is still offered.
    ShowComplete(6);
    RunFor(kOfferUp);
    EXPECT_EQ(loop->OfferedItem(), "Hand02") << "an extra item comes without a jump";
    EXPECT_FLOAT_EQ(loop->_sushiFill->transform().localScale().x, 1.0f);
}

TEST_F(EndScreensTest, GetSetsTheFlagOfTheKindReadAtThePressAndSaves) {
    Start();
    auto& stats = *gm->Stats;
    // A press sets two flags: one in the list of the kind that is current at that moment, and one
    // for the offered item through its shop button. Making an extra offer has already moved the
    // kind on, so with Hand02 offered at level 6 the first flag is in the boards' list, at 0, and
    // the second in the hands' list, at 1.
    struct Case {
        int level;
        bool handFirst;     // the kind the next extra item is before the offer
        const char* item;   // offered
        IntArray* set;      // the list whose flag the press sets
        int index;          // at this place
        IntArray* offered;  // the offered item's own list
        int offeredIndex;   // which its shop button, bound to the same press, unlocks
    } cases[] = {
        {4, true, "Sushi02", &stats.unlockedSushies, 0, &stats.unlockedSushies, 1},
        {6, true, "Hand02", &stats.unlockedBoards, 0, &stats.unlockedHands, 1},
        {18, false, "Board03", &stats.unlockedHands, 2, &stats.unlockedBoards, 2},
    };
    // Sushi stages to spare, so that level 18 is still in the sushi loop.
    const ShopLoopController::SushiSprite stage = loop->_sushiSprites[1];
    loop->_sushiSprites.resize(20, stage);
    for (const Case& c : cases) {
        // With all three lists cleared, a flag found set afterwards can only come from this case's
        // press.
        for (IntArray* a : {&stats.unlockedHands, &stats.unlockedSushies, &stats.unlockedBoards})
            std::fill((*a)->begin(), (*a)->end(), 0);
        // The kind is set for each case, since offers change it and the case before would
        // otherwise decide it.
        loop->_extraItemIsHand = c.handFirst;
        ShowComplete(c.level);
        RunFor(kOfferUp);
        ASSERT_TRUE(loop->_getPanel->activeSelf()) << c.level;
        EXPECT_EQ(loop->OfferedItem(), c.item);
        Press(*loop->_getButton);
        // One step goes from the case to the list in the stats and the next to its numbers, hence
        // the two dereferences.
        EXPECT_EQ((**c.set)[static_cast<size_t>(c.index)], 1) << c.level;
        EXPECT_EQ((**c.offered)[static_cast<size_t>(c.offeredIndex)], 1) << c.level;
        EXPECT_FALSE(loop->_getPanel->activeSelf()) << c.level;
        EXPECT_TRUE(loop->_core->activeSelf()) << c.level;
        // Read back from the file, so a flag that changed in memory but was not saved would fail
        // here.
        const auto saved = SaveLoadManager::Load();
        ASSERT_TRUE(saved) << c.level;
        // The case points into the live stats, so the matching list of the loaded save is found by
        // comparing addresses.
        const IntArray& file = c.set == &stats.unlockedHands    ? saved->unlockedHands
                               : c.set == &stats.unlockedBoards ? saved->unlockedBoards
                                                                : saved->unlockedSushies;
        EXPECT_EQ((*file)[static_cast<size_t>(c.index)], 1) << c.level << ": saved at once";
    }
}

TEST_F(EndScreensTest, TheExtraKindStartsAsAHandAfterEveryStartOfTheGame) {
    Zanfor::Save save = test::MidgameSave();
    save.LevelId = 10;
    // Written before Start, because the boot is what loads the progress.
    ASSERT_TRUE(test::WriteSave(dataDir, save));
    Start();
    EXPECT_EQ(lm->LevelIndex, 10);
    EXPECT_TRUE(loop->_extraItemIsHand) << "judged at level 0, before the progress was loaded";
    // The rule itself, for a screen built once a level is known.
    const std::pair<int, bool> rule[] = {{0, true},   {1, true},   {5, false}, {9, true},
                                         {13, false}, {39, false}, {40, true}, {77, true}};
    // The kind changes with each round of four levels: 1 a hand, 5 a board, 9 a hand, 13 a board.
    // 39 is still a board, 40 begins the stretch of hands, and 77 shows that it lasts.
    for (auto [level, hand] : rule) {
        lm->LevelIndex = level;
        // Init judges the kind from the level known at that moment, so it has to run again after
        // each new LevelIndex.
        loop->Init();
        EXPECT_EQ(loop->_extraItemIsHand, hand) << level;
    }
}

TEST_F(EndScreensTest, ACompletedLevelShowsItsMoneyAndANewOrEqualBestStampsTheBadge) {
    Start();
    // A first result counts as a best even at 0, and so does one that equals the stored best. 30
    // against 50 gives no badge and leaves the 50 in place.
    const struct {
        int stored;  // -1: none yet
        int gained;
        bool badge;
        int best;
    } cases[] = {{-1, 0, true, 0}, {50, 50, true, 50}, {50, 30, false, 50}, {50, 80, true, 80}};
    for (const auto& c : cases) {
        if (c.stored < 0)
            engine::PlayerPrefs::DeleteKey(kBest);
        else
            engine::PlayerPrefs::SetInt(kBest, c.stored);
        // Each case plays through from the menu and back, so the four of them complete levels 1 to
        // 4 in turn.
        Play();
        EndLevel(LevelEndStatus::Complete, c.gained);
        ASSERT_EQ(gm->currentGameState, GameState::END_GAME_COMPLETE);
        EXPECT_TRUE(complete->IsActive);
        EXPECT_EQ(complete->gainedBalanceText->text, std::to_string(c.gained));
        RunFor(0.9f);
        EXPECT_FALSE(Badge(*complete).gameObject().activeSelf()) << "not before the fade ends";
        RunFor(0.5f);
        EXPECT_EQ(Badge(*complete).gameObject().activeSelf(), c.badge)
            << c.stored << " " << c.gained;
        if (c.badge) {
            EXPECT_FLOAT_EQ(Badge(*complete).alpha, 1.0f);
            EXPECT_FLOAT_EQ(Badge(*complete).transform().localScale().x, 1.0f);
        }
        // The default of -1 cannot be mistaken for a stored best, not even for the 0 of the first
        // case.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(kBest, -1), c.best);
        // 0.9 + 0.5 s have been used, so this fills up to kOfferUp, by when the offer of level 4
        // has to stand.
        RunFor(kOfferUp - 1.4f);
        // Level 4 fills the gauge: its offer stands in front of the screen until declined.
        if (loop->_getPanel->activeSelf()) Press(*loop->_getPanelCloseButton);
        Press(*complete->continueButton);
        ASSERT_EQ(gm->currentGameState, GameState::MAIN_MENU) << c.stored << " " << c.gained;
    }
    EXPECT_EQ(lm->LevelIndex, 5) << "four levels completed";
    EXPECT_EQ(lm->CurrentLevel->LevelId, 5);
}

TEST_F(EndScreensTest, ThePlainScreenJudgesWhenItsFadeEndsAndLeavingEarlierSkipsIt) {
    Start();
    UsePlainScreens();
    engine::PlayerPrefs::DeleteKey(kBest);
    // No run is played here, so the gain is put on the level directly before the screen reads it.
    lm->CurrentLevel->GainedBalance = 10;
    ShowComplete(1);
    EXPECT_EQ(plainComplete->gainedBalanceText->text, "10");
    engine::RectTransform& rise = *plainComplete->_continueButtonTransform;
    EXPECT_EQ(rise.anchoredPosition, glm::vec2(0.0f, -1200.0f));
    // The plain screen's fade takes 0.4 s and the best is judged at its end, so leaving at 0.3 s
    // comes before it.
    RunFor(0.3f);
    gm->ChangeState(GameState::MAIN_MENU);
    // Runs well past the point where the judgement was due, to show that leaving cancelled it and
    // did not just hide it.
    RunFor(1.0f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kBest)) << "left before the judgement";
    EXPECT_FALSE(Badge(*plainComplete).gameObject().activeSelf());

    // Going to the menu prepares the next level, so the gain is set again on the level that is
    // current now.
    lm->CurrentLevel->GainedBalance = 10;
    ShowComplete(2);
    EXPECT_FLOAT_EQ(plainComplete->canvasGroup->alpha, 0.0f);
    RunFor(0.35f);
    EXPECT_FALSE(Badge(*plainComplete).gameObject().activeSelf());
    EXPECT_FLOAT_EQ(rise.anchoredPosition.y, -1200.0f) << "the button waits for the fade";
    // 0.45 s in all, just past the end of the fade: the badge is out and the best stored. The
    // button then needs half a second to rise from -1200 to -800.
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(plainComplete->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(Badge(*plainComplete).gameObject().activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kBest, -1), 10);
    RunFor(0.5f);
    EXPECT_NEAR(rise.anchoredPosition.y, -800.0f, 0.5f);
    EXPECT_EQ(lm->LevelIndex, 3) << "the plain screen's gauge moves the level on too";
}

// A haptic backend that notes, for each pattern, how many sounds had been played before it.
class OrderedHaptics : public engine::RecordingHapticBackend {
public:
    explicit OrderedHaptics(const engine::RecordingAudioBackend& audio) : audio_(audio) {}
    // The count is taken before the pattern is recorded, so entry i of soundsBefore belongs to
    // entry i of the base class's list. A 1 means that one sound came first.
    void Play(const engine::HapticPattern& pattern) override {
        soundsBefore.push_back(audio_.Plays().size());
        RecordingHapticBackend::Play(pattern);
    }
    std::vector<size_t> soundsBefore;

private:
    const engine::RecordingAudioBackend& audio_;
};

TEST_F(EndScreensTest, ContinueGoesToTheMenuThenSoundsAndTapsButRetryIsSilent) {
    // Both recorders are in place before the boot. Use takes ownership and returns a reference to
    // the recorder, which the haptic one needs of the audio one to count its sounds.
    auto& audio = engine::AudioBackend::Use(std::make_unique<engine::RecordingAudioBackend>());
    auto& haptics = engine::Haptics::Use(std::make_unique<OrderedHaptics>(audio));
    Start();
    ASSERT_EQ(gm->AudioMode, 1);
    ASSERT_EQ(gm->VibrationMode, 1);
    // 99 is no count the test could reach, so if the handler did not run, the checks for 0 would
    // fail and not pass by accident.
    size_t soundsAtMenu = 99, hapticsAtMenu = 99;
    // Runs while the state is changing and notes what had been played by then. That is how the
    // test can tell that the menu came before the sound and the tap.
    gm->OnStateChanged.Add([&](GameState s) {
        if (s != GameState::MAIN_MENU) return;
        soundsAtMenu = audio.Plays().size();
        hapticsAtMenu = haptics.played.size();
    });

    Play();
    EndLevel(LevelEndStatus::Complete, 25);
    // Continue is in place after 1.6 s, and level 1 brings no offer that would hold it back.
    RunFor(1.7f);
    // What the run and the screen have played so far is dropped, so that what is recorded next
    // belongs to the button.
    audio.Clear();
    haptics.played.clear();
    haptics.soundsBefore.clear();
    Press(*complete->continueButton);
    EXPECT_EQ(gm->currentGameState, GameState::MAIN_MENU);
    EXPECT_EQ(soundsAtMenu, 0u) << "the state changes first";
    EXPECT_EQ(hapticsAtMenu, 0u);
    ASSERT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(audio.Plays()[0].clip, "ButtonEnter");
    EXPECT_EQ(haptics.Names(), std::vector<std::string>{"ImpactLight"});
    EXPECT_EQ(haptics.soundsBefore, std::vector<size_t>{1}) << "the sound before the tap";
    EXPECT_TRUE(Logged("On Continue"));
    EXPECT_EQ(lm->CurrentLevel->gameObject().name, "StartLevel02") << "the next level is prepared";
    EXPECT_EQ(lm->CurrentLevel->LevelId, 2);

    Play();
    // This reference does not keep the level alive: it turns empty once the object is destroyed,
    // which the check after the retry relies on.
    const engine::Ref<BaseLevel> failed(lm->CurrentLevel.Get());
    EndLevel(LevelEndStatus::Fail);
    ASSERT_EQ(gm->currentGameState, GameState::END_GAME_FAIL);
    EXPECT_TRUE(fail->IsActive);
    RunFor(1.1f);
    audio.Clear();
    haptics.played.clear();
    Press(*fail->retryButton);
    EXPECT_EQ(gm->currentGameState, GameState::MAIN_MENU);
    EXPECT_TRUE(audio.Plays().empty());
    EXPECT_TRUE(haptics.played.empty());
    EXPECT_EQ(lm->LevelIndex, 2) << "a failed level is played again";
    // The failed level goes away with the next frame, not during the press itself.
    Frames(1);
    EXPECT_FALSE(failed.Get()) << "afresh: the failed one is gone";
    ASSERT_TRUE(lm->CurrentLevel.Get());
    EXPECT_EQ(lm->CurrentLevel->gameObject().name, "StartLevel02");
}

// Level 13 offers nothing (with an offer, continue waits for it: below).
TEST_F(EndScreensTest, TheAnimatedCompleteScreenSlidesItsBannersInAndRisesContinueBy1_6s) {
    Start();
    ShowComplete(13);
    EXPECT_EQ(complete->LevelText->text, "LEVEL 13") << "the level just completed";
    EXPECT_EQ(lm->LevelIndex, 14);
    engine::RectTransform& level = *complete->levelBannerTransform;
    engine::RectTransform& done = *complete->completedBannerTransform;
    engine::RectTransform& reward = *complete->rewardBannerTransform;
    engine::RectTransform& money =
        *complete->gainedBalanceText->gameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform& button = *complete->continueButtonContainerTransform;
    // Where the slides start: the level banner its own width to the left, the completed banner its
    // width to the right, reward and money half the screen further out, and the button its own
    // height below.
    EXPECT_FLOAT_EQ(level.anchoredPosition.x, -level.sizeDelta.x);
    EXPECT_FLOAT_EQ(done.anchoredPosition.x, done.sizeDelta.x);
    EXPECT_EQ(reward.anchoredPosition, glm::vec2(-(reward.sizeDelta.x + 540.0f), 0.0f));
    EXPECT_EQ(money.anchoredPosition, glm::vec2(money.sizeDelta.x + 540.0f, 0.0f));
    const float h =
        complete->continueButton->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.y;
    EXPECT_EQ(button.anchoredPosition, glm::vec2(0.0f, -h));
    // Checked just after each slide's end (frames of 1/60 s do not land on it exactly).
    RunFor(0.42f);
    EXPECT_NEAR(level.anchoredPosition.x, 0.0f, 1e-3f);
    EXPECT_LT(done.anchoredPosition.x, done.sizeDelta.x) << "on its way";
    RunFor(0.2f);
    EXPECT_NEAR(done.anchoredPosition.x, 0.0f, 1e-3f);
    RunFor(0.4f);
    EXPECT_NEAR(reward.anchoredPosition.x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(complete->canvasGroup->alpha, 1.0f);
    RunFor(0.13f);
    EXPECT_FLOAT_EQ(button.anchoredPosition.y, -h) << "the button waits 1.2 s";
    RunFor(0.07f);
    // The money stops at 80, beside the banner's 0, not in the middle.
    EXPECT_NEAR(money.anchoredPosition.x, 80.0f, 1e-3f);
    RunFor(0.4f);
    EXPECT_NEAR(button.anchoredPosition.y, 256.0f, 1e-3f) << "in place at 1.6 s";
}

// In a landscape window (1920 x 1080) the screen stands in a portrait frame 607.5 px wide: the
// reward banner and its money start half that frame (303) beyond their widths, as on a phone of
// that width, not half the window away.
TEST_F(EndScreensTest, InALandscapeWindowTheRewardSlidesStartHalfTheFrameAway) {
    // Replaces the portrait size from SetUp before the boot, so the scene is laid out for this
    // window from the start.
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
    Start();
    ShowComplete(2);
    engine::RectTransform& reward = *complete->rewardBannerTransform;
    engine::RectTransform& money =
        *complete->gainedBalanceText->gameObject().GetComponent<engine::RectTransform>();
    // Half of 607.5 is 303.75, and the offset is the whole number 303; the comparison is exact, so
    // rounding up to 304 would fail.
    EXPECT_EQ(reward.anchoredPosition, glm::vec2(-(reward.sizeDelta.x + 303.0f), 0.0f));
    EXPECT_EQ(money.anchoredPosition, glm::vec2(money.sizeDelta.x + 303.0f, 0.0f));
}

TEST_F(EndScreensTest, TheFailedScreensFadeInThePlainOnePunchesItsPictureTheAnimatedOneSlides) {
    Start();
    lm->LevelIndex = 3;
    gm->ChangeState(GameState::END_GAME_FAIL);
    EXPECT_EQ(fail->LevelText->text, "LEVEL 3");
    engine::RectTransform& retry = *fail->retryButtonContainerTransform;
    const float h =
        fail->retryButton->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.y;
    EXPECT_EQ(retry.anchoredPosition, glm::vec2(0.0f, -h));
    EXPECT_FLOAT_EQ(fail->failedBannerTransform->anchoredPosition.x,
                    fail->failedBannerTransform->sizeDelta.x);
    // A punch ends at the scale it began with, so looking at the end would miss it; the widest
    // scale over the frames tells whether there was one.
    float widest = 1.0f;
    // 63 frames are 1.05 s, enough for the banner, the button and the fade to finish.
    for (int i = 0; i < 63; ++i) {
        Frames(1);
        widest = std::max(widest, fail->failedImage->transform().localScale().x);
    }
    EXPECT_FLOAT_EQ(widest, 1.0f) << "no punch on the animated screen";
    EXPECT_NEAR(retry.anchoredPosition.y, 256.0f, 1e-3f);
    EXPECT_NEAR(fail->failedBannerTransform->anchoredPosition.x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(fail->canvasGroup->alpha, 1.0f);
    EXPECT_EQ(lm->LevelIndex, 3) << "failing does not move the level on";

    UsePlainScreens();
    // The game is in this state already. Changing to it again still opens the screen, which is now
    // the plain one.
    gm->ChangeState(GameState::END_GAME_FAIL);
    EXPECT_TRUE(plainFail->IsActive);
    EXPECT_FALSE(fail->IsActive);
    widest = 1.0f;
    // 32 frames are 0.53 s. The picture has sprung back by then, while the one-second fade has
    // just passed half, hence the alpha of 0.53.
    for (int i = 0; i < 32; ++i) {
        Frames(1);
        widest = std::max(widest, plainFail->failedImage->transform().localScale().x);
    }
    EXPECT_GT(widest, 1.2f) << "the picture springs out";
    EXPECT_NEAR(plainFail->failedImage->transform().localScale().x, 1.0f, 1e-4f)
        << "and back to where it started";
    EXPECT_NEAR(plainFail->canvasGroup->alpha, 0.53f, 0.02f) << "a one-second linear fade";
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(plainFail->canvasGroup->alpha, 1.0f);
    Press(*plainFail->retryButton);
    EXPECT_EQ(gm->currentGameState, GameState::MAIN_MENU);
    EXPECT_EQ(lm->LevelIndex, 3);
}

TEST_F(EndScreensTest, TheShopCameraIsTheMainCamerasSecondChildAndShowsOnlyWithAnOffer) {
    Start();
    engine::Camera* main = engine::Camera::main();
    ASSERT_TRUE(main);
    // Makes sure that a second child exists before GetChild(1) asks for it.
    ASSERT_GT(main->transform().childCount(), 1);
    engine::GameObject& shopCam = main->transform().GetChild(1)->gameObject();
    EXPECT_EQ(shopCam.name, "ShopCamera");
    EXPECT_FALSE(shopCam.activeSelf());
    UsePlainScreens();
    // The plain screen comes from a prefab, outside the scene, and still has to end up with this
    // very camera, so the order of the main camera's children matters.
    EXPECT_EQ(loop->_shopCamera.Get(), &shopCam);
    ShowComplete(4);
    RunFor(kOfferUp);
    EXPECT_TRUE(shopCam.activeSelf());
    Press(*loop->_getPanelCloseButton);
    EXPECT_FALSE(shopCam.activeSelf());
}

// An offer lets the screen finish first: the gauge at 100% with its jump, the new-best badge
// stamped in, every banner in place; a moment later the shop's camera turns to the offered item,
// and only once the picture has eased over to it (a camera change blends for
// RenderSettings::kCameraBlendSeconds) does the get panel take the screen's place. Continue
// stays below the screen all the while, so that no tap can skip the offer, and rises once the
// offer is declined. Both variants of the screen, each at its own pace.
TEST_F(EndScreensTest, AnOfferWaitsForTheFinishedScreenAndTheCameraThenContinueRises) {
    Start();
    engine::PlayerPrefs::DeleteKey(kBest);  // the badge stamps in
    // The two screens share the sequence but not its timing, so the times and the button's final
    // height are given per variant.
    struct Variant {
        const char* name;
        float settled;  // the badge's stamp is over
        float risen;    // continue's place once risen
        float rise;     // and how long it takes
    };
    for (const Variant v :
         {Variant{"animated", 1.3f, 256.0f, 0.4f}, Variant{"plain", 0.7f, -800.0f, 0.5f}}) {
        SCOPED_TRACE(v.name);
        // The plain screens take the animated ones' place for good, so their variant has to come
        // last. This also points `loop` at the new gauge, which is why the references below are
        // taken afterwards.
        if (std::string(v.name) == "plain") UsePlainScreens();
        EndGameCompleteUI& screen =
            *ui->LevelCompleteEndUI.Get()->GetComponent<EndGameCompleteUI>();
        // The button sits in a container and it is the container that moves, so its position is
        // the one to watch.
        engine::RectTransform& rise = *screen.continueButton->transform()
                                           .parent()
                                           ->gameObject()
                                           .GetComponent<engine::RectTransform>();
        engine::GameObject& shopCam = *loop->_shopCamera;
        ShowComplete(4);
        const float below = rise.anchoredPosition.y;
        // A time of -1 means not seen yet. Each is written once, at the first frame where its
        // condition holds, and the loop ends with the offer or after 3 s.
        float full = -1, stamped = -1, turned = -1, offered = -1;
        for (float t = 0.0f; t < 3.0f && offered < 0; t += 1.0f / 60.0f) {
            Frames(1);
            const float now = t + 1.0f / 60.0f;
            if (full < 0 && loop->_sushiFillPercent->text == "100%") full = now;
            // Compared exactly: the stamp counts as over when both alpha and scale have landed on
            // 1, not when they come close.
            if (stamped < 0 && screen.highScore->alpha == 1.0f &&
                screen.highScore->transform().localScale().x == 1.0f)
                stamped = now;
            if (turned < 0 && shopCam.activeSelf()) turned = now;
            if (offered < 0 && loop->_getPanel->activeSelf()) offered = now;
            // Checked in each frame before the offer: an end check alone would miss a screen that
            // flickers or a button that can be tapped for a moment.
            if (offered < 0) {
                EXPECT_TRUE(loop->_core->activeSelf()) << "the screen stays whole at " << now;
                EXPECT_FLOAT_EQ(rise.anchoredPosition.y, below) << "continue waits at " << now;
            }
        }
        ASSERT_GT(offered, 0.0f) << "the offer came";
        EXPECT_NEAR(full, 0.5f, 0.02f) << "the gauge is full half a second in";
        EXPECT_NEAR(stamped, v.settled, 0.05f);
        // Measured from the end of the stamp, not from the start, so one expectation fits both
        // variants although the animated one settles 0.6 s later.
        EXPECT_NEAR(turned - stamped, ShopLoopController::kOfferBeatSeconds, 0.05f)
            << "a moment on the finished screen";
        EXPECT_NEAR(
            offered - turned,
            engine::RenderSettings::kCameraBlendSeconds + ShopLoopController::kArrivedBeatSeconds,
            0.02f)
            << "the camera has arrived";
        EXPECT_EQ(loop->OfferedItem(), "Sushi02");
        auto* menu = dynamic_cast<MainMenuUI*>(ui->MainMenuUI.Get());
        ASSERT_TRUE(menu && menu->shopHeader);
        // The offer borrows the main menu's shop as its backdrop but hides the header, which must
        // be back when the shop is opened in the usual way below.
        EXPECT_TRUE(menu->sushiParent->activeSelf()) << "the shop under the offer";
        EXPECT_FALSE(menu->shopHeader->activeSelf()) << "without its own title and close";

        // The offer stands for half a second before it is declined, which is as long as the slower
        // of the two rises takes.
        RunFor(0.5f);
        Press(*loop->_getPanelCloseButton);
        EXPECT_TRUE(loop->_core->activeSelf());
        RunFor(v.rise + 0.05f);
        EXPECT_NEAR(rise.anchoredPosition.y, v.risen, 0.5f) << "continue rises after the offer";
        Press(*screen.continueButton);
        ASSERT_EQ(gm->currentGameState, GameState::MAIN_MENU);
        menu->ShowShop();
        EXPECT_TRUE(menu->shopHeader->activeSelf()) << "the shop's door opens it whole";
        menu->ExitShop();
        // The best stored in this round is removed, so the second variant starts without one, just
        // as the first did.
        engine::PlayerPrefs::DeleteKey(kBest);
    }
}

// Leaving the screen before its offer came (the state changes under it) leaves nothing of the
// offer behind: no camera on the display, no panel later.
TEST_F(EndScreensTest, AnOfferNotYetShownGoesWithTheScreen) {
    Start();
    engine::GameObject& shopCam = *loop->_shopCamera;
    for (float leaveAt : {1.0f, 2.0f}) {  // before the camera turns, and while it does
        SCOPED_TRACE(leaveAt);
        // Sets the level back to 4 each time, since completing it has moved the count on to 5.
        ShowComplete(4);
        RunFor(leaveAt);
        // At 1.0 s the camera has not turned yet; at 2.0 s it has, but the panel is still to come.
        // These are the two moments at which a pending offer could be left behind.
        EXPECT_EQ(shopCam.activeSelf(), leaveAt > 1.5f);
        gm->ChangeState(GameState::MAIN_MENU);
        // Longer than the rest of the sequence would have taken from either moment, so a panel
        // that was still pending would have shown by now.
        RunFor(kOfferUp);
        EXPECT_FALSE(shopCam.activeSelf());
        EXPECT_FALSE(loop->_getPanel->activeSelf());
    }
}

}  // namespace
