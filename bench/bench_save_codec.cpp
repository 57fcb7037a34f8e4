// Cost of one save-file write and one read of a mid-game record, without the disk. The game
// writes on every money change, so this runs several times a level; the goal is at most 2 us for
// a serialize plus a parse.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/SaveRecord.h"

namespace {

Zanfor::Save Midgame() {
    auto items = [](int every) {
        auto a = std::make_shared<std::vector<int32_t>>(18, 0);
        for (size_t i = 0; i < a->size(); i += static_cast<size_t>(every)) (*a)[i] = 1;
        return a;
    };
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
    s.unlockedHands = items(3);
    s.unlockedSushies = items(5);
    s.unlockedBoards = items(7);
    return s;
}

void BM_SerializeSave(benchmark::State& state) {
    const Zanfor::Save save = Midgame();
    for (auto _ : state) benchmark::DoNotOptimize(Zanfor::SerializeSave(save));
}
BENCHMARK(BM_SerializeSave)->Unit(benchmark::kMicrosecond);

void BM_ParseSave(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Zanfor::SerializeSave(Midgame());
    for (auto _ : state) benchmark::DoNotOptimize(Zanfor::ParseSave(bytes));
}
BENCHMARK(BM_ParseSave)->Unit(benchmark::kMicrosecond);

void BM_SerializeAndParseSave(benchmark::State& state) {
    const Zanfor::Save save = Midgame();
    for (auto _ : state) benchmark::DoNotOptimize(Zanfor::ParseSave(Zanfor::SerializeSave(save)));
}
BENCHMARK(BM_SerializeAndParseSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
