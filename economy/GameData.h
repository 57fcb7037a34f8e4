// GameData: the cosmetic item data: unlock flags (the progress record's own arrays, shared),
// the three selections (stored preferences) and the bistro's table data.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/IManager.h"
#include "core/PlayerStats.h"
#include "economy/ItemType.h"
#include "engine/events/Event.h"
#include "engine/scene/Singleton.h"

namespace Zanfor {

// Until OnStatsLoaded runs the arrays are null and the selections 0, because Init only subscribes
// to StatsLoaded.
class GameData : public Singleton<GameData>, public IManager {
public:
    // Points at the vector the loaded stats hold too, so a flag set here is set in both. After
    // loading it has at least five entries, or one per price if there are more.
    IntArray unlockedTables;
    std::vector<int32_t> tablePrices;
    int32_t selectedHand = 0;
    // Entry 0 is forced to 1 on load.
    IntArray unlockedHands;
    engine::Event<> HandChanged;
    int32_t selectedSushi = 0;
    IntArray unlockedSushies;
    engine::Event<> SushiChanged;
    int32_t selectedBoard = 0;
    IntArray unlockedBoards;
    engine::Event<> BoardChanged;

    void Init() override;
    void EndInit() override {}
    void OnStatsLoaded(std::shared_ptr<PlayerStats> stats);
    // Sets the selection, then saves, then raises HandChanged, so listeners already see the new
    // id.
    void SelectHand(int32_t id);
    void SelectSushi(int32_t id);
    void SelectBoard(int32_t id);

    static void Describe(engine::TypeBuilder<GameData>& t) {
        t.Field("unlockedTables", &GameData::unlockedTables)
            .Field("tablePrices", &GameData::tablePrices);
        t.Field("selectedHand", &GameData::selectedHand)
            .Field("unlockedHands", &GameData::unlockedHands);
        t.Field("selectedSushi", &GameData::selectedSushi)
            .Field("unlockedSushies", &GameData::unlockedSushies);
        t.Field("selectedBoard", &GameData::selectedBoard)
            .Field("unlockedBoards", &GameData::unlockedBoards);
    }
};

}  // namespace Zanfor
