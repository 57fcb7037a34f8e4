// The run's second phase at chain lengths 10, 100 and 1000: the runner sways along a straight
// track at play speed with the whole chain following it, every piece re-aiming its follow tween
// each frame. Reports per-phase frame-time percentiles from the frame profile and the heap
// allocations of steady frames (counted by replacing the global allocator in this program).
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/harness/RunBenchmark.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Screen.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePath.h"
#include "platform/time/Engine.h"
#include "platform/time/FrameLoop.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace platform;

void BM_RunChain(benchmark::State& state) {
    using Zanfor::RunBenchmark;
    const int n = static_cast<int>(state.range(0));
    RunBenchmark::Prepare(n);
    RunBenchmark::Samples s;
    s.Reserve(1 << 16);
    const long before = bench::Allocations();
    long frames = 0;
    for (auto _ : state) {
        RunBenchmark::Frame();
        if (s.total.size() < s.total.capacity()) s.Add(FrameLoop::Instance().LastProfile());
        ++frames;
    }
    const double allocs =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = allocs;
    state.counters["p50_total_us"] = RunBenchmark::Percentile(s.total, 0.5);
    state.counters["p99_total_us"] = RunBenchmark::Percentile(s.total, 0.99);
    std::printf("%s\n", RunBenchmark::Report(n, s, allocs).c_str());
    RunBenchmark::Finish();
}
BENCHMARK(BM_RunChain)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
