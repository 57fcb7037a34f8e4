/*
 * Holds the game's state and the player's progress. Start runs the start-up steps in a fixed
 * order, which load or create the stats and end in the initial state. From then on state changes
 * pass through ChangeState, which stores the new state before it tells the listeners. A tap in
 * LateUpdate and the play button in OnGameStartState both have to pass LevelReadyToStart. Progress
 * is saved when a level ends, when a mode is toggled and when the application pauses or quits.
 */
#include "core/GameManager.h"

#include <stdexcept>

#include "core/BaseLevel.h"
#include "core/GameHooks.h"
#include "core/LevelManager.h"
#include "core/SaveLoadManager.h"
#include "core/StartupHooks.h"
#include "engine/app/Debug.h"
#include "engine/app/Version.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/StateDump.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

MAKIRUN_COMPONENT(Zanfor::GameManager, "GameManager")

namespace Zanfor {

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    t.Field("config", &GameManager::config)
        .Field("currentGameState", &GameManager::currentGameState)
        .Field("InitialState", &GameManager::InitialState)
        .Field("Stats", &GameManager::Stats)
        .Field("VibrationMode", &GameManager::VibrationMode)
        .Field("AudioMode", &GameManager::AudioMode)
        .Field("playerSpeed", &GameManager::playerSpeed)
        .Field("playerSpeedAtLevelEnd", &GameManager::playerSpeedAtLevelEnd)
        .Field("sliceSpeed", &GameManager::sliceSpeed)
        .Field("spaceBetweenPieces", &GameManager::spaceBetweenPieces)
        .Field("upgradePrices", &GameManager::upgradePrices)
        .Field("levelEndScoreIncremental", &GameManager::levelEndScoreIncremental)
        .Field("bistroOpen", &GameManager::bistroOpen)
        .Field("shopOpen", &GameManager::shopOpen);
}

void GameManager::Start() {
    // The dump and headless scripts read the state through this.
    engine::Ref<GameManager> self(this);
    // The provider can outlive this manager, so it holds a Ref, not a raw pointer, and returns an
    // empty string once the manager is gone. The state is written through the field codec; a
    // result that is not a string is dumped as JSON text.
    engine::StateDump::SetGameStateProvider([self]() -> std::string {
        GameManager* gm = self.Get();
        if (!gm) return {};
        engine::DumpContext ctx;
        const engine::Json name = engine::FieldCodec<GameState>::Write(gm->currentGameState, ctx);
        return name.is_string() ? name.get<std::string>() : name.dump();
    });
    Init();
    engine::Tweens::SetCapacity(500, 20);
}

// The order matters. The config comes first because LoadPlayerStats takes a new player's defaults
// from it, and the managers and screens are set up before the stats are announced in step 11, so
// they can be listening by then.
void GameManager::Init() {
    LoadConfig();                                      // 1
    StartupHooks::Run(StartupHooks::Step::Tutorial);   // 2: the tutorial manager, when present
    StartupHooks::Run(StartupHooks::Step::Ads);        // 3: the ad manager, when present
    StartupHooks::Run(StartupHooks::Step::Shop);       // 4: the shop managers, when present
    StartupHooks::Run(StartupHooks::Step::Currency);   // 5: CurrencyManager.Init, when present
    LevelManager::Instance().Init();                   // 6
    StartupHooks::Run(StartupHooks::Step::Screens);    // 7: UIManager.Init
    StartupHooks::Run(StartupHooks::Step::Platforms);  // 8: PlatformManager.Init
    StartupHooks::Run(StartupHooks::Step::GameData);   // 9: GameData.Init
    EndInit();
}

// InitFeedbacks reads Stats, which is null until LoadPlayerStats has run. The state changes last,
// so its listeners find the stats loaded; if the initial state is already current, no event is
// raised.
void GameManager::EndInit() {
    StartupHooks::Run(StartupHooks::Step::ScreensEndInit);            // 10: UIManager.EndInit
    LoadPlayerStats();                                                // 11
    StartupHooks::Run(StartupHooks::Step::Upgrades);                  // 12: UpgradeManager.Init
    InitFeedbacks();                                                  // 13
    if (currentGameState != InitialState) ChangeState(InitialState);  // 14
}

void GameManager::LateUpdate() {
    // Tap to play: a press that selected no control starts the level.
    // The scene is expected to hold an event system; without one nothing counts as selected.
    if (engine::EventSystem* es = engine::EventSystem::Current();
        es && es->currentSelectedGameObject())
        return;
    if (!engine::Input::GetMouseButton(0)) return;
    // The state can still be MAIN_MENU while the bistro or the shop is open, so LevelReadyToStart
    // alone would let a tap there start the level.
    if (bistroOpen) return;
    if (shopOpen) return;
    if (!LevelReadyToStart()) return;
    ChangeState(GameState::PLAY);
}

bool GameManager::LevelReadyToStart() const {
    if (currentGameState != GameState::MAIN_MENU) return false;
    // The level entered with the main menu has its first frame only in the next one; started
    // before that, the runner would set off at a speed it has not read yet and never move.
    if (BaseLevel* level = LevelManager::Instance().CurrentLevel.Get();
        level && !level->HasStarted())
        return false;
    // Also reached when there is no current level: only a level that has not started yet holds
    // play back.
    return true;
}

// Does not compare with the current state, so setting the same state again raises the event again.
// SetState is the variant that skips a repeat unless forced.
void GameManager::ChangeState(GameState gameState) {
    currentGameState = gameState;
    OnStateChanged.Invoke(gameState);
}

void GameManager::SetState(GameState gameState, bool force) {
    if (gameState != currentGameState || force) ChangeState(gameState);
}

void GameManager::OnGameStartState() {
    // The play button still takes a key or a pad's A in the frames after a tap has started the
    // level (the menu is fading out); a level starts once.
    if (!LevelReadyToStart()) return;
    ChangeState(GameState::PLAY);
}

void GameManager::OnLevelEndedState(GameState endState) {
    // The save is made before the listeners of the end state run, so it does not contain what they
    // change.
    SaveLoadManager::Save();
    ChangeState(endState);
}

void GameManager::OnContinue() {
    ChangeState(GameState::MAIN_MENU);
}

void GameManager::OnRetry() {
    ChangeState(GameState::MAIN_MENU);
}

void GameManager::LoadConfig() {
    config = engine::AssetDatabase::Instance().Find<GameConfig>("Game Config");
}

// A save that exists but does not load is treated like a missing one: Stats stays null and the
// defaults below apply. Stats is therefore set on every path when it is announced at the end.
void GameManager::LoadPlayerStats() {
    if (SaveLoadManager::Exists()) {
        std::optional<Save> save = SaveLoadManager::Load();
        if (save) {
            auto stats = std::make_shared<PlayerStats>();
            stats->LevelId = save->LevelId;
            stats->Balance = save->Balance;
            stats->AudioMode = save->AudioMode;
            stats->VibrationMode = save->VibrationMode;
            stats->TutorialMode = save->TutorialMode;
            stats->unlockedTables = save->unlockedTables;
            stats->PlayerStartSize = save->PlayerStartSize;
            stats->SushiValue = save->SushiValue;
            stats->unlockedHands = save->unlockedHands;
            stats->unlockedSushies = save->unlockedSushies;
            stats->unlockedBoards = save->unlockedBoards;
            Stats = stats;
            // Works on the member, so it has to come after the assignment above.
            VersionControl();
        }
    }
    if (!Stats) {
        // A new player; nothing is written until the first save.
        auto stats = std::make_shared<PlayerStats>();
        stats->AudioMode = config ? config->defaultAudioMode : 1;
        stats->LevelId = 1;
        // With the config asset this is its initialBalance; without it the player starts at 0.
        stats->Balance = config ? config->initialBalance : 0;
        stats->VibrationMode = config ? config->defaultVibrationMode : 1;
        stats->TutorialMode = config ? config->defaultTutorialMode : 1;
        stats->unlockedTables = std::make_shared<std::vector<int32_t>>(5, 0);
        stats->PlayerStartSize = 1.0f;
        stats->SushiValue = 1;
        stats->unlockedHands = std::make_shared<std::vector<int32_t>>(18, 0);
        stats->unlockedSushies = std::make_shared<std::vector<int32_t>>(18, 0);
        stats->unlockedBoards = std::make_shared<std::vector<int32_t>>(18, 0);
        Stats = stats;
    }
    OnStatsLoaded(Stats);
}

// Joins the digits into one number: "1.0.2" becomes 102. Comparing results makes sense between
// versions with equally many digits, as "1.10" and "1.1.0" both give 110. A string without digits
// makes stoi throw, and "1.0b" throws below because only 2 of its 3 characters are used.
int GameManager::VersionNumber(const std::string& version) {
    std::string digits;
    for (char c : version)
        if (c != '.') digits += c;
    size_t used = 0;
    const int n = std::stoi(digits, &used);
    if (used != digits.size())
        throw std::invalid_argument("version \"" + version + "\" is not digits and dots");
    return n;
}

void GameManager::VersionControl() {
    VersionControl(engine::kVersion);
}

// Fills in the fields a stored record lacks. A SushiValue of 0 marks such a record, since new
// players start at 1, and setting it to 1 keeps a second call from clearing the unlock lists.
// Level, balance, modes and tables are left alone. The version tested is the running program's,
// not one read from the save.
void GameManager::VersionControl(const std::string& version) {
    if (VersionNumber(version) < 102) return;
    if (Stats->SushiValue != 0) return;
    Stats->PlayerStartSize = 1.0f;
    Stats->SushiValue = 1;
    Stats->unlockedHands = std::make_shared<std::vector<int32_t>>(18, 0);
    Stats->unlockedSushies = std::make_shared<std::vector<int32_t>>(18, 0);
    Stats->unlockedBoards = std::make_shared<std::vector<int32_t>>(18, 0);
}

// `stats` must not be null, because the hook receives the object itself.
void GameManager::OnStatsLoaded(std::shared_ptr<PlayerStats> stats) {
    StatsLoaded.Invoke(stats);
    GameHooks::StatsApplied()(*stats);
}

void GameManager::InitFeedbacks() {
    AudioMode = Stats->AudioMode;
    VibrationMode = Stats->VibrationMode;
    // The mode doubles as the volume: 1 gives 1.0 and 0 gives 0.0.
    engine::AudioListener::volume = static_cast<float>(AudioMode);
}

void GameManager::SetAudioMode() {
    engine::AudioListener::volume = static_cast<float>(AudioMode);
}

// Any value other than 1 switches to 1, so an unexpected stored mode is back in range after one
// toggle. The new mode is applied at once and saved last.
void GameManager::ChangeAudioMode() {
    AudioMode = AudioMode == 1 ? 0 : 1;
    engine::Debug::Log(fmt::format("Audio Mode: {}", AudioMode));
    engine::AudioListener::volume = static_cast<float>(AudioMode);
    SaveLoadManager::Save();
}

void GameManager::ChangeVibrationMode() {
    VibrationMode = VibrationMode == 1 ? 0 : 1;
    engine::Debug::Log(fmt::format("Vibration mode: {}", VibrationMode));
    SaveLoadManager::Save();
}

// Saves on the way into the pause only; resuming writes nothing.
void GameManager::OnApplicationPause(bool paused) {
    if (paused) SaveLoadManager::Save();
}

void GameManager::OnApplicationQuit() {
    SaveLoadManager::Save();
}

}  // namespace Zanfor
