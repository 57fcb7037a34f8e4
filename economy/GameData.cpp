#include "economy/GameData.h"

#include <algorithm>

#include "core/GameHooks.h"
#include "core/GameManager.h"
#include "core/SaveLoadManager.h"
#include "core/SaveRecord.h"
#include "core/StartupHooks.h"
#include "engine/storage/PlayerPrefs.h"

MAKIRUN_COMPONENT(Zanfor::GameData, "GameData")
MAKIRUN_STARTUP_STEP(Zanfor::StartupHooks::Step::GameData,
                     [] { Zanfor::GameData::Instance().Init(); })
MAKIRUN_GAME_HOOK(SaveUnlocks, [](Zanfor::Save& s) {
    const Zanfor::GameData& data = Zanfor::GameData::Instance();
    s.unlockedTables = data.unlockedTables;
    s.unlockedHands = data.unlockedHands;
    s.unlockedSushies = data.unlockedSushies;
    s.unlockedBoards = data.unlockedBoards;
})

namespace Zanfor {

namespace {
// The bistro's five tables.
constexpr size_t kTables = 5;
}  // namespace

void GameData::Init() {
    GameManager::Instance().StatsLoaded.Add(this, &GameData::OnStatsLoaded);
}

void GameData::OnStatsLoaded(std::shared_ptr<PlayerStats> stats) {
    unlockedTables = stats->unlockedTables;
    unlockedHands = stats->unlockedHands;
    unlockedSushies = stats->unlockedSushies;
    unlockedBoards = stats->unlockedBoards;
    // The first item of each kind is always unlocked. An array a damaged or odd record left
    // empty or null gets one entry rather than a write past its end.
    for (IntArray* a : {&unlockedHands, &unlockedSushies, &unlockedBoards}) {
        if (!*a) *a = std::make_shared<std::vector<int32_t>>(18, 0);
        if ((*a)->empty()) (*a)->push_back(0);
        (**a)[0] = 1;
    }
    // A record without tables (written before they existed, or damaged) or with fewer than the
    // bistro has would have a purchase spend and record nothing: every table gets its place.
    const size_t tableCount = std::max<size_t>(kTables, tablePrices.size());
    if (!unlockedTables) unlockedTables = std::make_shared<std::vector<int32_t>>();
    if (unlockedTables->size() < tableCount) unlockedTables->resize(tableCount, 0);
    stats->unlockedTables = unlockedTables;
    stats->unlockedHands = unlockedHands;
    stats->unlockedSushies = unlockedSushies;
    stats->unlockedBoards = unlockedBoards;
    selectedHand = engine::PlayerPrefs::GetInt("SelectedHand", 0);
    selectedSushi = engine::PlayerPrefs::GetInt("SelectedSushi", 0);
    selectedBoard = engine::PlayerPrefs::GetInt("SelectedBoard", 0);
}

void GameData::SelectHand(int32_t id) {
    selectedHand = id;
    SaveLoadManager::Save();
    HandChanged.Invoke();
}

void GameData::SelectSushi(int32_t id) {
    selectedSushi = id;
    SaveLoadManager::Save();
    SushiChanged.Invoke();
}

void GameData::SelectBoard(int32_t id) {
    selectedBoard = id;
    SaveLoadManager::Save();
    BoardChanged.Invoke();
}

}  // namespace Zanfor
