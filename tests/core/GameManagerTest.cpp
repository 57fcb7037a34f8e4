#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/LevelManager.h"
#include "core/SaveLoadManager.h"
#include "core/StartupHooks.h"
#include "economy/CurrencyManager.h"
#include "economy/GameData.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "run/Piece.h"
#include "tests/support/GameTest.h"

using namespace Zanfor;
namespace fs = std::filesystem;

namespace {

class GameManagerTest : public test::GameTest {};

TEST_F(GameManagerTest, StartUpEntersTheMainMenuOnceAfterTheStatsAreLoaded) {
    Boot(false);
    std::vector<std::string> order;
    GameManager& gm = GameManager::Instance();
    gm.StatsLoaded.Add([&](std::shared_ptr<PlayerStats>) { order.push_back("StatsLoaded"); });
    // A state other than the main menu is recorded as "other", and three frames are run, so a
    // wrong or repeated change would show up as an extra entry.
    gm.OnStateChanged.Add(
        [&](GameState s) { order.push_back(s == GameState::MAIN_MENU ? "MAIN_MENU" : "other"); });
    Frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"StatsLoaded", "MAIN_MENU"}));
    EXPECT_EQ(gm.currentGameState, GameState::MAIN_MENU);
    ASSERT_TRUE(LevelManager::Instance().CurrentLevel)
        << "the level exists before the menu is shown";
    EXPECT_FALSE(fs::exists(SaveFile())) << "a new player's record is not written at start-up";
    // Goes through the whole enum, so a newly added step is covered too. A step without a handler
    // must be logged exactly once, and a step with one must not be logged.
    for (int i = 0; i < static_cast<int>(StartupHooks::Step::Count); ++i) {
        const auto step = static_cast<StartupHooks::Step>(i);
        const std::string line =
            fmt::format("startup: no handler for step {}; skipped", StartupHooks::Name(step));
        EXPECT_EQ(std::count(log.begin(), log.end(), line), StartupHooks::Has(step) ? 0 : 1)
            << line;
    }
}

TEST_F(GameManagerTest, FirstStartWithAndWithoutTheConfigAsset) {
    Boot();
    auto stats = GameManager::Instance().Stats;
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->LevelId, 1);
    EXPECT_EQ(stats->Balance, 100);
    EXPECT_EQ(stats->AudioMode, 1);
    EXPECT_EQ(stats->VibrationMode, 1);
    EXPECT_EQ(stats->TutorialMode, 1);
    EXPECT_EQ(stats->PlayerStartSize, 1.0f);
    EXPECT_EQ(stats->SushiValue, 1);
    EXPECT_EQ(*stats->unlockedTables, std::vector<int32_t>(5, 0));
    std::vector<int32_t> items(18, 0);
    items[0] = 1;  // the item data unlocks the first of each kind
    EXPECT_EQ(*stats->unlockedHands, items);
    EXPECT_EQ(*stats->unlockedSushies, items);
    EXPECT_EQ(*stats->unlockedBoards, items);
    EXPECT_EQ(CurrencyManager::Instance().balance, 100);

    engine::Engine::Reset();
    engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
    // Without "Game Config": the fallbacks.
    auto& db = engine::AssetDatabase::Instance();
    db.Remove<GameConfig>("Game Config");
    LoadGameScene();
    Frames(1);
    EXPECT_FALSE(GameManager::Instance().config);
    EXPECT_EQ(GameManager::Instance().Stats->Balance, 0);
    EXPECT_EQ(GameManager::Instance().Stats->AudioMode, 1);
}

TEST_F(GameManagerTest, TapToPlayNeedsAFreePressInTheMainMenu) {
    Boot();
    GameManager& gm = GameManager::Instance();
    // A screen-space canvas with one button at the bottom of the screen, and the event system.
    engine::CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    auto& canvasGo = engine::CreateGameObject("Canvas");
    canvasGo.AddComponent<engine::RectTransform>();
    canvasGo.AddComponent<engine::Canvas>();
    auto& buttonGo = engine::CreateGameObject("Button", &canvasGo.transform());
    auto& rt = buttonGo.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 0.0f};
    rt.anchoredPosition = {0, 200};
    rt.sizeDelta = {400, 200};
    buttonGo.AddComponent<engine::Image>();
    buttonGo.AddComponent<engine::Button>();
    Frames(1);
    auto press = [&](glm::vec2 at) {
        engine::Input::FeedPointerDown(at);
        Frames(1);
        engine::Input::FeedPointerUp(at);
        Frames(1);
    };
    const glm::vec2 empty{540, 1400}, onButton{540, 200};
    gm.bistroOpen = true;
    press(empty);
    EXPECT_EQ(gm.currentGameState, GameState::MAIN_MENU);
    gm.bistroOpen = false;
    gm.shopOpen = true;
    press(empty);
    EXPECT_EQ(gm.currentGameState, GameState::MAIN_MENU);
    gm.shopOpen = false;
    press(onButton);  // the button becomes the selected element
    EXPECT_EQ(gm.currentGameState, GameState::MAIN_MENU);
    press(empty);  // a press on empty space clears the selection, and starts the level
    EXPECT_EQ(gm.currentGameState, GameState::PLAY);
    EXPECT_TRUE(LevelManager::Instance().CurrentLevel->IsActive);
}

TEST_F(GameManagerTest, TogglesFlipSaveAndSetTheVolume) {
    Boot();
    GameManager& gm = GameManager::Instance();
    struct Case {
        int from, to;
    };
    for (Case c : {Case{1, 0}, Case{0, 1}, Case{5, 1}}) {
        fs::remove(SaveFile());
        gm.AudioMode = c.from;
        gm.ChangeAudioMode();
        EXPECT_EQ(gm.AudioMode, c.to);
        EXPECT_EQ(static_cast<float>(engine::AudioListener::volume), static_cast<float>(c.to));
        EXPECT_TRUE(fs::exists(SaveFile())) << "a toggled setting survives a forced stop";
        EXPECT_TRUE(Logged("Audio Mode: " + std::to_string(c.to)));

        fs::remove(SaveFile());
        const float volume = engine::AudioListener::volume;
        gm.VibrationMode = c.from;
        gm.ChangeVibrationMode();
        EXPECT_EQ(gm.VibrationMode, c.to);
        EXPECT_EQ(static_cast<float>(engine::AudioListener::volume), volume);
        EXPECT_TRUE(fs::exists(SaveFile()));
    }
    Restart();
    EXPECT_EQ(GameManager::Instance().AudioMode, 1);
    EXPECT_EQ(GameManager::Instance().VibrationMode, 1);
}

TEST_F(GameManagerTest, StateChangesAndPauseSaves) {
    Boot();
    GameManager& gm = GameManager::Instance();
    int raised = 0;
    gm.OnStateChanged.Add([&](GameState) { ++raised; });
    gm.ChangeState(GameState::MAIN_MENU);
    EXPECT_EQ(raised, 1) << "changing to the current state raises again";
    gm.SetState(GameState::MAIN_MENU, false);
    EXPECT_EQ(raised, 1);
    gm.SetState(GameState::MAIN_MENU, true);
    EXPECT_EQ(raised, 2);

    fs::remove(SaveFile());
    engine::FrameLoop::Instance().Pause(false);
    EXPECT_FALSE(fs::exists(SaveFile())) << "resuming does not save";
    engine::FrameLoop::Instance().Pause(true);
    EXPECT_TRUE(fs::exists(SaveFile()));
    fs::remove(SaveFile());
    engine::FrameLoop::Instance().Quit();
    EXPECT_TRUE(fs::exists(SaveFile()));
}

TEST_F(GameManagerTest, VersionNumbersAndMigrationOfAnOldRecord) {
    // The dots are dropped and the digits read as one number, so "1.1" gives 11, which is less
    // than 102. Numbers therefore follow version order only between strings of the same shape.
    EXPECT_EQ(GameManager::VersionNumber("1.0.2"), 102);
    EXPECT_EQ(GameManager::VersionNumber("1.1"), 11);
    EXPECT_THROW(GameManager::VersionNumber("1.0-beta"), std::invalid_argument);

    // A record of an older game: no upgrade members, no item arrays.
    Save old;
    // Level 7, balance 345 and the zeros for sound and tutorial all differ from a new player's 1,
    // 100, 1 and 1, so finding them again proves that the record was read and not replaced by
    // defaults.
    old.LevelId = 7;
    old.Balance = 345;
    old.AudioMode = 0;
    old.VibrationMode = 1;
    old.TutorialMode = 0;
    old.unlockedTables =
        std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 0, 1, 0, 0});
    const auto bytes = SerializeSave(old);
    // Nothing has booted yet, and a file stream does not create missing folders.
    std::filesystem::create_directories(dataDir);
    std::ofstream(SaveFile(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    Boot();
    auto stats = GameManager::Instance().Stats;
    EXPECT_EQ(stats->LevelId, 7);
    EXPECT_EQ(stats->Balance, 345);
    EXPECT_EQ(stats->AudioMode, 0);
    EXPECT_EQ(stats->TutorialMode, 0);
    EXPECT_EQ(*stats->unlockedTables, (std::vector<int32_t>{1, 0, 1, 0, 0}));
    // What the old record lacked is filled in during Boot(), while its own values above stay as
    // they were. The sushi value is also copied to the static that the pieces use.
    EXPECT_EQ(stats->PlayerStartSize, 1.0f);
    EXPECT_EQ(stats->SushiValue, 1);
    EXPECT_EQ(stats->unlockedHands->size(), 18u);
    EXPECT_EQ(Piece::SushiValue, 1);

    // Below 102 the record is used unchanged.
    GameManager& gm = GameManager::Instance();
    // Puts the record back to its unmigrated look. "1.0.1" is 101 and changes nothing; "1.0.2" is
    // 102, the first number that fills the gaps.
    gm.Stats->SushiValue = 0;
    gm.Stats->PlayerStartSize = 0.0f;
    gm.VersionControl("1.0.1");
    EXPECT_EQ(gm.Stats->SushiValue, 0);
    EXPECT_EQ(gm.Stats->PlayerStartSize, 0.0f);
    gm.VersionControl("1.0.2");
    EXPECT_EQ(gm.Stats->SushiValue, 1);
}

}  // namespace
