// ExampleLevelStats: the example level's rule. Every click figure that dies counts one down;
// the level is complete when the count reaches zero and failed once the wrong figure dies.
// Completion is checked first, as for every LevelStats.
#pragma once

#include <cstdint>

#include "core/LevelStats.h"
#include "engine/content/TypeRegistry.h"
#include "template_kit/example/ExamplePlayer.h"

namespace Zanfor {

class ExampleLevelStats : public LevelStats {
public:
    int32_t TotalEnemyCount = 0;
    int32_t EnemyCount = 0;
    bool IsWrongEnemyDie = false;

    ExampleLevelStats() = default;
    explicit ExampleLevelStats(int32_t count) : TotalEnemyCount(count), EnemyCount(count) {}

    bool CheckFailCondition() override { return IsWrongEnemyDie; }
    bool CheckCompleteCondition() override { return EnemyCount <= 0; }

    void OnEnemyDied(ExamplePlayerType playerType) {
        if (LevelIsEnded) return;
        if (playerType == ExamplePlayerType::DontClick)
            IsWrongEnemyDie = true;
        else
            --EnemyCount;
        LevelStatsUpdate();
    }

    static void Describe(engine::TypeBuilder<ExampleLevelStats>& t) {
        t.Field("TotalEnemyCount", &ExampleLevelStats::TotalEnemyCount)
            .Field("EnemyCount", &ExampleLevelStats::EnemyCount)
            .Field("IsWrongEnemyDie", &ExampleLevelStats::IsWrongEnemyDie)
            .Field("LevelIsEnded", &ExampleLevelStats::LevelIsEnded)
            .Field("CurrentLevelEndStatus", &ExampleLevelStats::CurrentLevelEndStatus);
    }
};

}  // namespace Zanfor
