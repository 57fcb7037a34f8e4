// The run's second phase at chain lengths 10, 100 and 1000: the runner sways along a straight
// track at play speed with the whole chain following it, every piece re-aiming its follow tween
// each frame. Reports per-phase frame-time percentiles from the frame profile and the heap
// allocations of steady frames (counted by replacing the global allocator in this program).
#include <benchmark/benchmark.h>

// The replaced allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Screen.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/time/Engine.h"
#include "platform/time/FrameLoop.h"
#include "platform/tween/Tweens.h"
#include "run/RunBenchmark.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

using namespace platform;

void BM_RunChain(benchmark::State& state) {
    using Zanfor::RunBenchmark;
    const int n = static_cast<int>(state.range(0));
    RunBenchmark::Prepare(n);
    RunBenchmark::Samples s;
    s.Reserve(1 << 16);
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        RunBenchmark::Frame();
        if (s.total.size() < s.total.capacity()) s.Add(FrameLoop::Instance().LastProfile());
        ++frames;
    }
    const double allocs =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = allocs;
    state.counters["p50_total_us"] = RunBenchmark::Percentile(s.total, 0.5);
    state.counters["p99_total_us"] = RunBenchmark::Percentile(s.total, 0.99);
    std::printf("%s\n", RunBenchmark::Report(n, s, allocs).c_str());
    RunBenchmark::Finish();
}
BENCHMARK(BM_RunChain)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
