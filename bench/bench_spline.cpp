// Cost of the follow step: 10 000 followers on one 200-point spline, each frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

void BM_SplineFollowers(benchmark::State& state) {
    Engine::Reset();
    GameObject& track = CreateGameObject("Track");
    auto& spline = track.AddComponent<SplinePath>();
    std::vector<SplinePoint> pts;
    for (int i = 0; i < 200; ++i) {
        SplinePoint p;
        // A winding track: x swings by up to 8 and y by up to 0.5, while z grows by 6 a point, to
        // 199 * 6 = 1194 at the last.
        p.position = {8.0f * std::sin(i * 0.35f), 0.5f * std::sin(i * 0.1f), 6.0f * i};
        pts.push_back(p);
    }
    spline.SetPoints(pts);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& go = CreateGameObject("Follower");
        auto& f = go.AddComponent<SplineFollower>();
        f.spline = &spline;
        f.followSpeed = 10.0f;
        // Looping keeps every follower moving however many frames the benchmark runs; one resting
        // at the end could cost less.
        f.wrapMode = SplineWrapMode::Loop;
        // Spreads the followers over the whole spline: number 2500 of 10 000 starts at 0.25. The
        // cast matters, as integer division would start them all at 0.
        f.startPosition = static_cast<double>(i) / count;
        f.offsets = {SplineOffsetKey{{0.0f, 0.1f}}, SplineOffsetKey{{0.5f, 0.0f}}};
    }
    FrameLoop& loop = FrameLoop::Instance();
    loop.Frame(1.0f / 60.0f);  // Start
    double updateMicros = 0.0;
    for (auto _ : state) {
        loop.Frame(1.0f / 60.0f);
        // Summed in microseconds and averaged below: 2000 us a frame over 10 000 followers is 200
        // ns each.
        updateMicros += loop.LastProfile().update;
    }
    // The Update step alone: every follower moves, samples the spline and places its object.
    state.counters["ns_per_follower"] =
        updateMicros * 1000.0 / static_cast<double>(state.iterations()) / count;
    Engine::Reset();
}
BENCHMARK(BM_SplineFollowers)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
