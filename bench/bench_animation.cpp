// 100 animated figures (the shipped humanoid and its state machine) stepped headless: the
// frame's Update step, which poses every bone (goal: 0.5 ms a frame, no allocation in a steady
// frame). Half walk or run in the blend, half play a one-shot animation, all out of step. The
// peer is the same figures with their Animators switched off: the cost of the scene itself.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/CountingAllocator.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "template_kit/AnimationController.h"

namespace {

using Zanfor::AnimationController;

std::vector<AnimationController*> Crowd() {
    engine::Engine::Reset();
    engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
    auto figure = engine::AssetDatabase::Instance().Find<engine::Prefab>("Humanoid");
    std::vector<AnimationController*> crowd;
    for (int i = 0; i < 100; ++i) {
        auto& go = engine::Instantiate(*figure, {(i % 10) * 2.0f, 0.0f, (i / 10) * 2.0f},
                                       glm::quat(1, 0, 0, 0));
        auto* c = go.GetComponent<AnimationController>();
        c->SetVariance();
        if (i % 2 == 0) {
            c->SetLocomotive(true);
            c->MovementDirection({0.0f, 0.0f, (i % 4 == 0) ? 0.5f : 0.8f});
        } else {
            c->Play(static_cast<AnimationController::Animations>(i % 16), false);
        }
        crowd.push_back(c);
    }
    return crowd;
}

void Run(benchmark::State& state, bool animate) {
    auto crowd = Crowd();
    if (!animate)
        for (auto* c : crowd) c->animator->SetEnabled(false);
    auto& loop = engine::FrameLoop::Instance();
    for (int i = 0; i < 10; ++i) loop.Frame(1.0f / 60.0f);
    const long long before = bench::Allocations();
    long frames = 0;
    double update = 0.0;
    for (auto _ : state) {
        loop.Frame(1.0f / 60.0f);
        update += loop.LastProfile().update;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["update_us"] = update / static_cast<double>(frames);
    state.SetLabel("goal: update <= 500 us, 0 allocations");
    engine::Engine::Reset();
}

void BM_HundredAnimatedFigures(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_HundredAnimatedFigures)->Unit(benchmark::kMicrosecond);

void BM_PeerTheSameFiguresStill(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_PeerTheSameFiguresStill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
