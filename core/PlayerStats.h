// PlayerStats: the player's live progress, created once at start-up and changed in place.
// The item data shares the unlock arrays (the same vectors, not copies), so a flag set there is
// in this record and reaches the save file with the next write.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"

namespace Zanfor {

using IntArray = std::shared_ptr<std::vector<int32_t>>;

struct PlayerStats {
    int32_t LevelId = 0;
    int32_t Balance = 0;
    int32_t AudioMode = 0;
    int32_t VibrationMode = 0;
    int32_t TutorialMode = 0;
    IntArray unlockedTables;
    float PlayerStartSize = 0.0f;
    int32_t SushiValue = 0;
    IntArray unlockedHands;
    IntArray unlockedSushies;
    IntArray unlockedBoards;
    std::string version;

    static void Describe(engine::TypeBuilder<PlayerStats>& t) {
        t.Field("LevelId", &PlayerStats::LevelId).Field("Balance", &PlayerStats::Balance);
        t.Field("AudioMode", &PlayerStats::AudioMode)
            .Field("VibrationMode", &PlayerStats::VibrationMode);
        t.Field("TutorialMode", &PlayerStats::TutorialMode)
            .Field("unlockedTables", &PlayerStats::unlockedTables);
        t.Field("PlayerStartSize", &PlayerStats::PlayerStartSize)
            .Field("SushiValue", &PlayerStats::SushiValue);
        t.Field("unlockedHands", &PlayerStats::unlockedHands)
            .Field("unlockedSushies", &PlayerStats::unlockedSushies);
        t.Field("unlockedBoards", &PlayerStats::unlockedBoards)
            .Field("version", &PlayerStats::version);
    }
};

}  // namespace Zanfor
