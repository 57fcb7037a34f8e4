// PlayerStats: the player's live progress, created once at start-up and changed in place.
// The item data shares the unlock arrays (the same vectors, not copies), so a flag set there is
// in this record and reaches the save file with the next write.
//
// The bounds below are the furthest a player can take each value, with a wide margin; a save
// holding more is damage (SaveLoadManager moves it aside), since a value no play can reach can
// only have come from a broken or edited file, and it still drives the game: a start size of
// 1000 has the knife cut two thousand pieces and the level never ends, a multiplier at the top
// of the 32-bit range prices every piece at the top of it.
//   - start size: 1.0 plus 0.25 a size upgrade; a cost table holds at most 20 steps
//     (RemoteConfig), so play reaches 6.0 at most, the built-in table 3.25. Up to 10 loads.
//   - SushiValue: 1 plus 1 an income upgrade, so 21 at most (11 with the built-in table); 0 is
//     an older record's, which the version migration resets. Up to 100 loads.
//   - level: counted from 1, one a finished level; a million levels is a level every half
//     minute, day and night, for a year. The game stops counting there (it plays on at the
//     last level), so no play writes a save the next start refuses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"

namespace Zanfor {

using IntArray = std::shared_ptr<std::vector<int32_t>>;

inline constexpr float kMaxPlayerStartSize = 10.0f;
inline constexpr int32_t kMaxSushiValue = 100;
inline constexpr int32_t kMaxLevelId = 1'000'000;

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
