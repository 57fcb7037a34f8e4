// The run's second phase at chain lengths 10, 100 and 1000 under the game's HUD: the runner sways
// along a straight track at play speed with the whole chain following it, every piece re-aiming
// its follow tween each frame. Reports per-phase frame-time percentiles from the frame profile
// and the heap allocations of steady frames (counted by replacing the global allocator in this
// program); then chain 100 with the HUD's balance changing every tenth frame, and what those
// changes allocate; then the main menu with the cosmetic shop's 3D display open, nothing touched.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/CountingAllocator.h"
#include "bench/harness/RunBenchmark.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

// Steps `frame(n)` for every iteration, keeps each frame's profile and sets the counters both
// benchmarks report; gives back the allocations per frame.
template <class Frame>
double MeasureFrames(benchmark::State& state, Zanfor::RunBenchmark::Samples& s, Frame&& frame) {
    using Zanfor::RunBenchmark;
    s.Reserve(1 << 16);
    const long before = bench::Allocations();
    long frames = 0;
    for (auto _ : state) {
        frame(frames);
        if (s.total.size() < s.total.capacity()) s.Add(FrameLoop::Instance().LastProfile());
        ++frames;
    }
    const double allocs =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = allocs;
    state.counters["p50_total_us"] = RunBenchmark::Percentile(s.total, 0.5);
    state.counters["p99_total_us"] = RunBenchmark::Percentile(s.total, 0.99);
    return allocs;
}

void RunChain(benchmark::State& state, bool balanceChanges) {
    using Zanfor::RunBenchmark;
    const int n = static_cast<int>(state.range(0));
    RunBenchmark::Prepare(n, MAKIRUN_SOURCE_CONTENT_DIR);
    RunBenchmark::Samples s;
    const double allocs = MeasureFrames(state, s, [balanceChanges](long frame) {
        if (balanceChanges && frame % RunBenchmark::kBalanceEvery == 0)
            RunBenchmark::ChangeBalance(static_cast<int32_t>(100 + frame));
        RunBenchmark::Frame();
    });
    const std::string changes = balanceChanges ? fmt::format(" | balance changing every {}th frame",
                                                             RunBenchmark::kBalanceEvery)
                                               : std::string();
    std::printf("%s%s\n", RunBenchmark::Report(n, s, allocs).c_str(), changes.c_str());
    RunBenchmark::Finish();
}

void BM_RunChain(benchmark::State& state) {
    RunChain(state, false);
}
BENCHMARK(BM_RunChain)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RunChainBalanceChanges(benchmark::State& state) {
    RunChain(state, true);
}
BENCHMARK(BM_RunChainBalanceChanges)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ShopMenu(benchmark::State& state) {
    using Zanfor::RunBenchmark;
    RunBenchmark::PrepareShopMenu(MAKIRUN_SOURCE_CONTENT_DIR);
    RunBenchmark::Samples s;
    const double allocs = MeasureFrames(state, s, [](long) { RunBenchmark::MenuFrame(); });
    std::printf("%s\n", RunBenchmark::MenuReport(s, allocs).c_str());
    RunBenchmark::FinishShopMenu();
}
BENCHMARK(BM_ShopMenu)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
