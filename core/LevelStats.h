// LevelStats: for level types that decide their own end from a rule. Completion wins when
// both conditions hold in the same check.
#pragma once

#include "core/LevelEndStatus.h"
#include "engine/events/Event.h"

namespace Zanfor {

class LevelStats {
public:
    virtual ~LevelStats() = default;
    virtual bool CheckFailCondition() = 0;
    virtual bool CheckCompleteCondition() = 0;

    bool LevelIsEnded = false;
    bool LevelIsCompleted = false;
    bool LevelIsFailed = false;
    LevelEndStatus CurrentLevelEndStatus = LevelEndStatus::NotEnded;
    engine::Event<LevelEndStatus> OnLevelEnd;

    void LevelStatsUpdate() {
        if (LevelIsEnded) return;
        if (CheckCompleteCondition())
            LevelCompleted();
        else if (CheckFailCondition())
            LevelFailed();
    }
    void LevelCompleted() {
        LevelIsEnded = true;
        LevelIsCompleted = true;
        CurrentLevelEndStatus = LevelEndStatus::Complete;
        OnLevelEnd.Invoke(LevelEndStatus::Complete);
    }
    void LevelFailed() {
        LevelIsEnded = true;
        LevelIsFailed = true;
        CurrentLevelEndStatus = LevelEndStatus::Fail;
        OnLevelEnd.Invoke(LevelEndStatus::Fail);
    }
};

}  // namespace Zanfor
