// Physics step cost with the load of a busy level: 500 moving and 200 static box triggers,
// a few dozen of them overlapping at any time. Goal: at most 200 µs per step on the build machine.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/time/Engine.h"

using namespace platform;

namespace {

struct Mover {
    Transform* t;
    glm::vec3 v;
};

void BM_PhysicsStepTriggers(benchmark::State& state) {
    Engine::Reset();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(0.0f, 100.0f), vel(-3.0f, 3.0f);
    for (int i = 0; i < 200; ++i) {
        GameObject& go = CreateGameObject("Static");
        go.transform().SetPosition({(i % 10) * 10.0f + 5.0f, 0.0f, (i / 10) * 5.0f + 2.5f});
        auto& c = go.AddComponent<BoxCollider>();
        c.isTrigger = true;
    }
    std::vector<Mover> movers;
    for (int i = 0; i < 500; ++i) {
        GameObject& go = CreateGameObject("Moving");
        go.transform().SetPosition({pos(rng), 0.0f, pos(rng)});
        auto& c = go.AddComponent<BoxCollider>();
        c.isTrigger = true;
        c.size = glm::vec3(0.5f);
        movers.push_back({&go.transform(), {vel(rng), 0.0f, vel(rng)}});
    }
    PhysicsWorld& world = PhysicsWorld::Instance();
    const float dt = 1.0f / 60.0f;
    auto move = [&] {
        for (Mover& m : movers) {
            glm::vec3 p = m.t->localPosition() + m.v * dt;
            p.x = std::fmod(p.x + 100.0f, 100.0f);
            p.z = std::fmod(p.z + 100.0f, 100.0f);
            m.t->SetLocalPosition(p);
        }
    };
    for (int i = 0; i < 120; ++i) {  // warm up the broadphase
        move();
        world.Step(dt);
    }
    long pairs = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        move();
        state.ResumeTiming();
        world.Step(dt);
        pairs += world.overlapCount();
        ++steps;
    }
    state.counters["overlaps"] = static_cast<double>(pairs) / static_cast<double>(steps);
    state.SetLabel("goal <= 200 us per step");
    Engine::Reset();
}
BENCHMARK(BM_PhysicsStepTriggers)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
