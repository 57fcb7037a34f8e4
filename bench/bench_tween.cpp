// 64 000 float tweens stepped for one frame: our engine (with loops, delays and kill checks
// carried per tween) against tweeny tweens stepped by hand. Prints both, their ratio, and heap
// allocations per steady frame (counted by bench/CountingAllocator.h).

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/CountingAllocator.h"
#include "bench/PeerTimes.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tweening.h"

namespace {
constexpr int kTweens = 64000;
// Carry the allocation averages to main(), which prints them after the runs. The library may call
// a benchmark several times with different iteration counts; the last call's value stays.
double g_oursAllocs = 0, g_tweenyAllocs = 0;
}  // namespace

static void BM_OurTweens(benchmark::State& state) {
    engine::Engine::Reset();
    engine::tween::SetCapacity(kTweens, 20);
    // Sized once and never resized: each tween below keeps a raw pointer to its element, which a
    // reallocation would leave dangling.
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        // Mixes seven durations (1.0 to 1.6 s) and three delays (0 to 0.02 s) so the tweens don't
        // all turn at once: number 8 gets 1.1 s and 0.02 s. The endless loops keep all of them
        // alive for any number of frames.
        engine::tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                          1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetDelay(static_cast<float>(i % 3) * 0.01f);
    }
    engine::Tweens& engine = engine::Tweens::Instance();
    engine.Step(1.0f / 60.0f);  // everything started
    long long allocs = 0;
    for (auto _ : state) {
        // Read right around the step, so allocations made elsewhere in the loop are not counted.
        const long long before = bench::Allocations();
        engine.Step(1.0f / 60.0f);
        allocs += bench::Allocations() - before;
        benchmark::DoNotOptimize(values.data());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    g_oursAllocs = static_cast<double>(allocs) / frames;
    // Must come before the function returns, while values still exists, because the tweens write
    // into it.
    engine::Engine::Reset();
}

static void BM_TweenyByHand(benchmark::State& state) {
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    // The same seven durations as ours, in whole milliseconds: 1000 to 1600.
    for (int i = 0; i < kTweens; ++i)
        tweens.push_back(tweeny::from(0.0f)
                             .to(1.0f)
                             .during(1000 + (i % 7) * 100)
                             .via(tweeny::easing::quadraticOut));
    std::vector<float> values(kTweens, 0.0f);
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        // The 16 is milliseconds, about one frame, and must stay an integer: given a float,
        // tweeny's step takes a fraction of the whole tween instead.
        for (int i = 0; i < kTweens; ++i)
            values[static_cast<size_t>(i)] = tweens[static_cast<size_t>(i)].step(16);
        allocs += bench::Allocations() - before;
        benchmark::DoNotOptimize(values.data());
    }
    g_tweenyAllocs = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = g_tweenyAllocs;
}

BENCHMARK(BM_OurTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenyByHand)->Unit(benchmark::kMicrosecond);

namespace {}  // namespace

int main(int argc, char** argv) {
    bench::PeerTimes times;
    times.RunAll(argc, argv);
    // The names must match the registered functions exactly, so rename both together.
    const double oursUs = times.Of("BM_OurTweens");
    const double tweenyUs = times.Of("BM_TweenyByHand");
    // A benchmark left out by a command-line filter has no time to compare, so the line is printed
    // only with both. A ratio below 1 means ours is faster: 900 us against 1000 us gives 0.90.
    if (oursUs > 0 && tweenyUs > 0)
        std::printf(
            "\n%d float tweens, one frame: ours %.0f us, tweeny %.0f us, ratio %.2f (goal <= "
            "1.0); heap allocations per steady frame: ours %.1f, tweeny %.1f (goal 0)\n",
            kTweens, oursUs, tweenyUs, oursUs / tweenyUs, g_oursAllocs, g_tweenyAllocs);
    return 0;
}
