// One frame of 10 000 components with an empty Update, and the heap allocations of a steady
// frame (counted by replacing the global allocator in this program). Its peer is the floor: a
// plain loop of 10 000 virtual calls on objects allocated one by one, as components are. The
// ratio of the two is printed at the end.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/CountingAllocator.h"
#include "bench/PeerTimes.h"
#include "engine/scene/Scene.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"

// Outside the anonymous namespace, where the compiler cannot know every class deriving from
// the base: there it proved each object a BareEmpty, inlined the empty call and left an empty
// loop, so the peer timed no calls and read no objects. The loop itself also turns off the
// speculative kind of that (see below).
namespace bench_frame_peer {
struct BareBase {
    virtual ~BareBase() = default;
    virtual void Update() = 0;
};
struct BareEmpty final : BareBase {
    void Update() override { benchmark::ClobberMemory(); }
};
}  // namespace bench_frame_peer

namespace {

constexpr int kObjects = 10000;

struct Empty : engine::Component {
    void Update() override {}
};

void BM_Frame10kEmptyUpdates(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < kObjects; ++i) engine::CreateGameObject("E").AddComponent<Empty>();
    auto& loop = engine::FrameLoop::Instance();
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
    engine::Engine::Reset();
}
BENCHMARK(BM_Frame10kEmptyUpdates)->Unit(benchmark::kMicrosecond);

// Without the attribute GCC still guesses the one class it knows, compares each object's slot
// with BareEmpty::Update and skips the call when they match: the loop read the objects but
// made no calls, and timed a quarter of what a loop of virtual calls costs.
__attribute__((optimize("no-devirtualize-speculatively"))) void BM_BareVirtual10k(
    benchmark::State& state) {
    using bench_frame_peer::BareBase;
    using bench_frame_peer::BareEmpty;
    std::vector<std::unique_ptr<BareBase>> objects;
    for (int i = 0; i < kObjects; ++i) {
        objects.push_back(std::make_unique<BareEmpty>());
        benchmark::DoNotOptimize(objects.back());
    }
    for (auto _ : state)
        for (auto& o : objects) o->Update();
}
BENCHMARK(BM_BareVirtual10k)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::PeerTimes times;
    times.RunAll(argc, argv);
    const double frameUs = times.Of("BM_Frame10kEmptyUpdates");
    const double bareUs = times.Of("BM_BareVirtual10k");
    if (frameUs > 0 && bareUs > 0)
        std::printf(
            "\n%d empty Updates, one frame: %.1f us; a bare loop of as many virtual calls: %.1f "
            "us; ratio %.2f (goal <= 3)\n",
            kObjects, frameUs, bareUs, frameUs / bareUs);
    return 0;
}
