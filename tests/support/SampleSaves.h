// Sample progress records shared by the save tests and the save benchmarks, so both measure and
// check the same record.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "core/SaveRecord.h"
#include "engine/storage/DataFolder.h"

namespace test {

// 18 items with every `every`-th one unlocked, starting with the first.
inline Zanfor::SaveArray UnlockedEvery(int every) {
    auto a = std::make_shared<std::vector<int32_t>>(18, 0);
    for (size_t i = 0; i < a->size(); i += static_cast<size_t>(every)) (*a)[i] = 1;
    return a;
}

// A player part-way through the game: some tables, hands, sushi sets and boards bought.
inline Zanfor::Save MidgameSave() {
    Zanfor::Save s;
    s.Version = "1.3.0";
    s.LevelId = 42;
    s.Balance = 98765;
    s.AudioMode = 0;
    s.VibrationMode = 1;
    s.TutorialMode = 0;
    s.unlockedTables = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 1, 1, 0, 0});
    s.PlayerStartSize = 2.25f;
    s.SushiValue = 5;
    s.unlockedHands = UnlockedEvery(3);
    s.unlockedSushies = UnlockedEvery(5);
    s.unlockedBoards = UnlockedEvery(7);
    return s;
}

// A player on level 1 with 100 in hand, past the tutorial, owning bistro tables 0 and 2 and the
// first hand, sushi set and board.
inline Zanfor::Save TablesZeroAndTwoSave() {
    Zanfor::Save s;
    s.Version = "1.0";
    s.LevelId = 1;
    s.Balance = 100;
    s.AudioMode = 0;
    s.VibrationMode = 0;
    s.TutorialMode = 0;
    s.unlockedTables = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 0, 1, 0, 0});
    s.PlayerStartSize = 1.0f;
    s.SushiValue = 1;
    auto first = [](size_t n) {
        auto a = std::make_shared<std::vector<int32_t>>(n, 0);
        (*a)[0] = 1;
        return a;
    };
    s.unlockedHands = first(7);
    s.unlockedSushies = first(5);
    s.unlockedBoards = first(7);
    return s;
}

// Writes `save` as the data folder's save.dat.
inline bool WriteSave(const std::filesystem::path& dataDir, const Zanfor::Save& save) {
    std::filesystem::create_directories(dataDir);
    const auto bytes = Zanfor::SerializeSave(save);
    return engine::WriteFileAtomic(dataDir / "save.dat", bytes.data(), bytes.size());
}

}  // namespace test
