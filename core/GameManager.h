// GameManager: the program's entry point and owner of the game state machine.
//
// On its first frame it starts every other manager in a fixed order, loads the progress record
// and moves the game from START into its first real state. Every state change goes through
// ChangeState and is announced on OnStateChanged; the subscription order fixed by the start-up
// order is the order in which listeners hear it (the level manager before the screens).
// It also owns the sound and vibration settings, saves on pause and quit, and carries the
// run's tuning values.
#pragma once

#include <cstdint>
#include <memory>

#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/IManager.h"
#include "core/PlayerStats.h"
#include "engine/events/Event.h"
#include "engine/scene/Singleton.h"

namespace Zanfor {

// The run's tuning values and their defaults, which hold wherever no game manager is live
// (tests and benchmarks that build a run piecemeal).
struct RunTuning {
    int32_t playerSpeed = 10;
    int32_t playerSpeedAtLevelEnd = 14;
    int32_t sliceSpeed = 4;
    float spaceBetweenPieces = 1.2f;
    int32_t upgradePrices = 5;
    int32_t levelEndScoreIncremental = 20;
};
inline constexpr RunTuning kRunTuningDefaults{};

class GameManager : public Singleton<GameManager>, public IManager {
public:
    std::shared_ptr<GameConfig> config;
    GameState currentGameState = GameState::START;
    GameState InitialState = GameState::MAIN_MENU;
    std::shared_ptr<PlayerStats> Stats;
    int32_t VibrationMode = 0;
    int32_t AudioMode = 0;
    int32_t playerSpeed = kRunTuningDefaults.playerSpeed;
    int32_t playerSpeedAtLevelEnd = kRunTuningDefaults.playerSpeedAtLevelEnd;
    int32_t sliceSpeed = kRunTuningDefaults.sliceSpeed;
    float spaceBetweenPieces = kRunTuningDefaults.spaceBetweenPieces;
    int32_t upgradePrices = kRunTuningDefaults.upgradePrices;
    int32_t levelEndScoreIncremental = kRunTuningDefaults.levelEndScoreIncremental;
    engine::Event<GameState> OnStateChanged;
    engine::Event<std::shared_ptr<PlayerStats>> StatsLoaded;
    bool bistroOpen = false;
    bool shopOpen = false;

    GameState CurrentGameState() const { return currentGameState; }
    const std::shared_ptr<GameConfig>& GetGameConfig() const { return config; }

    void Start() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void Init() override;
    void EndInit() override;

    void ChangeState(GameState gameState);
    void SetState(GameState gameState, bool force);
    void OnGameStartState();
    // In the main menu, over a level that has had its first frame.
    bool LevelReadyToStart() const;
    void OnLevelEndedState(GameState endState);
    void OnContinue();
    void OnRetry();
    void LoadConfig();
    void LoadPlayerStats();
    void VersionControl();
    // The migration as an application of `version` would run it.
    void VersionControl(const std::string& version);
    void OnStatsLoaded(std::shared_ptr<PlayerStats> stats);
    void InitFeedbacks();
    void SetAudioMode();
    void ChangeAudioMode();
    void ChangeVibrationMode();

    // The running application's version as VersionControl reads it ("1.0.2" gives 102).
    static int VersionNumber(const std::string& version);

    static void Describe(engine::TypeBuilder<GameManager>& t);
};

}  // namespace Zanfor
