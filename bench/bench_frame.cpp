// One frame of 10 000 components with an empty Update, and the heap allocations of a steady
// frame (counted by replacing the global allocator in this program).
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/scene/Scene.h"
#include "platform/time/Engine.h"
#include "platform/time/FrameLoop.h"

namespace {

struct Empty : platform::Component {
    void Update() override {}
};

void BM_Frame10kEmptyUpdates(benchmark::State& state) {
    platform::Engine::Reset();
    for (int i = 0; i < 10000; ++i) platform::CreateGameObject("E").AddComponent<Empty>();
    auto& loop = platform::FrameLoop::Instance();
    for (int i = 0; i < 3; ++i) loop.Frame(1.0f / 60.0f);  // Start runs, queues settle
    const long before = bench::Allocations();
    long frames = 0;
    for (auto _ : state) {
        loop.Frame(1.0f / 60.0f);
        ++frames;
    }
    const double perFrame =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = perFrame;
    state.counters["update_us"] = loop.LastProfile().update;
    platform::Engine::Reset();
}
BENCHMARK(BM_Frame10kEmptyUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
