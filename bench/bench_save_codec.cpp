// Cost of one save-file write and one read of a mid-game record, without the disk. The game
// writes on every money change, so this runs several times a level; the goal is at most 2 us for
// a serialize plus a parse.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/SaveRecord.h"
#include "tests/support/SampleSaves.h"

namespace {

using test::MidgameSave;

void BM_SerializeSave(benchmark::State& state) {
    const Zanfor::Save save = MidgameSave();
    for (auto _ : state) benchmark::DoNotOptimize(Zanfor::SerializeSave(save));
}
BENCHMARK(BM_SerializeSave)->Unit(benchmark::kMicrosecond);

void BM_ParseSave(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Zanfor::SerializeSave(MidgameSave());
    for (auto _ : state) benchmark::DoNotOptimize(Zanfor::ParseSave(bytes));
}
BENCHMARK(BM_ParseSave)->Unit(benchmark::kMicrosecond);

void BM_SerializeAndParseSave(benchmark::State& state) {
    const Zanfor::Save save = MidgameSave();
    for (auto _ : state) benchmark::DoNotOptimize(Zanfor::ParseSave(Zanfor::SerializeSave(save)));
}
BENCHMARK(BM_SerializeAndParseSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
