// A burst of 50 broken props of 20 fragments each (1000 rigid bodies on one ground) from the
// blast until they freeze two seconds later: the physics step's median over those frames
// (goal: 4 ms). The peer is the same 1000 bodies dropped from rest, with no blast: the cost the
// blast itself adds is the difference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "template_kit/props/DestructObject.h"

namespace {

// A 2 x 1 x 2 block split 5 x 2 x 2, standing on the ground.
std::shared_ptr<engine::Prefab> BrokenBlock() {
    auto p = std::make_shared<engine::Prefab>();
    p->name = "BrokenBlock";
    p->file = "bench/BrokenBlock.json";
    engine::Json children = engine::Json::array();
    engine::Json parts = engine::Json::array();
    int n = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 2; ++y)
            for (int z = 0; z < 2; ++z) {
                const std::string name = "F" + std::to_string(n++);
                children.push_back({{"name", name},
                                    {"position", {-0.8 + 0.4 * x, 0.25 + 0.5 * y, -0.5 + 1.0 * z}},
                                    {"components",
                                     {{{"type", "BoxCollider"}, {"size", {0.38, 0.48, 0.98}}},
                                      {{"type", "Rigidbody"}, {"mass", 4}, {"drag", 0.2}}}}});
                parts.push_back(name);
            }
    p->root = {{"name", "BrokenBlock"},
               {"components", {{{"type", "DestructObject"}, {"Parts", parts}}}},
               {"children", children}};
    return p;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void Run(benchmark::State& state, bool blast) {
    const auto block = BrokenBlock();
    std::vector<double> steps;
    int substeps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        auto& ground = engine::CreateGameObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().size = {200, 1, 200};
        std::vector<Zanfor::DestructObject*> props;
        for (int i = 0; i < 50; ++i) {
            auto& go = engine::Instantiate(*block,
                                           {(i % 10) * 8.0f - 36.0f, 0.0f, (i / 10) * 8.0f - 16.0f},
                                           glm::quat(1, 0, 0, 0));
            props.push_back(go.GetComponent<Zanfor::DestructObject>());
        }
        auto& loop = engine::FrameLoop::Instance();
        loop.Frame(1.0f / 60.0f);
        state.ResumeTiming();
        if (blast)
            for (auto* p : props) p->Destruct();
        // Until the freeze (2 s), which the blast schedules; the peer runs the same frames.
        for (int f = 0; f < 121; ++f) {
            loop.Frame(1.0f / 60.0f);
            steps.push_back(loop.LastProfile().physics / 1000.0);
            substeps = std::max(substeps, engine::PhysicsWorld::Instance().lastSubsteps());
        }
    }
    state.counters["step_median_ms"] = Median(steps);
    state.counters["substeps_max"] = substeps;
    state.counters["step_max_ms"] = *std::max_element(steps.begin(), steps.end());
    state.SetLabel("goal: median step <= 4 ms");
    engine::Engine::Reset();
}

void BM_BurstOf50PropsUntilTheyFreeze(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_BurstOf50PropsUntilTheyFreeze)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeerTheSameBodiesUntouched(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_PeerTheSameBodiesUntouched)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
