// LevelManager: picks, instantiates, activates and ends levels, and tints the road per level.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/BaseLevel.h"
#include "core/GameState.h"
#include "core/IManager.h"
#include "core/PlayerStats.h"
#include "engine/content/Prefab.h"
#include "engine/render/Material.h"
#include "engine/scene/Color.h"
#include "engine/scene/Singleton.h"

namespace Zanfor {

class LevelManager : public Singleton<LevelManager>, public IManager {
public:
    std::vector<std::shared_ptr<engine::Prefab>> StartingLevels;
    std::vector<std::shared_ptr<engine::Prefab>> LoopLevels;
    engine::Ref<BaseLevel> CurrentLevel;
    int32_t LevelIndex = 0;
    int32_t _startingLevels = 6;
    int32_t sushiIndex = 0;
    std::shared_ptr<engine::Material> roadMaterial;
    std::vector<engine::Color> colors;
    engine::Event<BaseLevel*> LevelLoaded;

    void Init() override;
    void EndInit() override {}
    void OnStatsLoaded(std::shared_ptr<PlayerStats> stats);
    void OnGameStateChanged(GameState gameState);
    void SetCurrentLevel();
    // Why the last level asked for was refused (empty when it was built): a headless run ends
    // on it, and the player is told.
    static const std::string& Refusal();
    void BuildCurrentLevel();
    void ActivateCurrentLevel();
    void UnLoadCurrentLevel();
    void SetColors();
    void OnLevelEnded(LevelEndStatus endStatus, int32_t levelid);

    // The colour band of a level number (0..4), or -1 when nothing changes.
    static int BandOf(int32_t levelIndex);

    static void Describe(engine::TypeBuilder<LevelManager>& t);
};

}  // namespace Zanfor
