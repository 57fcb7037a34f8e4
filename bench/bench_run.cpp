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

#include "core/BaseLevel.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Screen.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/time/Engine.h"
#include "platform/time/FrameLoop.h"
#include "platform/tween/Tweens.h"
#include "run/CarriageController.h"
#include "run/Piece.h"
#include "run/PlayerController.h"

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

platform::BoxCollider& Trigger(GameObject& go, glm::vec3 size) {
    auto& box = go.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return box;
}

// A level with a runner under way in its second phase and `n` pieces in its chain.
Zanfor::PlayerController& BuildLevel(int n) {
    GameObject& levelGo = CreateGameObject("BenchLevel");
    auto& level = levelGo.AddComponent<Zanfor::LevelController>();
    GameObject& track = CreateGameObject("Track", &levelGo.transform());
    auto& spline = track.AddComponent<SplineComputer>();
    spline.SetPoints({SplinePoint{{0, 0, 0}}, SplinePoint{{0, 0, -200000}}});

    GameObject& runnerGo = CreateGameObject("Runner", &levelGo.transform());
    runnerGo.tag = "Player";
    auto& follower = runnerGo.AddComponent<SplineFollower>();
    follower.spline = &spline;
    follower.followSpeed = 0;
    follower.offsets = {SplineOffsetKey{}, SplineOffsetKey{}};
    Trigger(runnerGo, {1, 2, 1});
    auto& runner = runnerGo.AddComponent<Zanfor::PlayerController>();
    runner.follower = &follower;
    runner._playerSpeed = 10;
    level.playerController = &runner;

    GameObject& hand = CreateGameObject("Hand", &runnerGo.transform());
    GameObject& headGo = CreateGameObject("Player", &hand.transform());
    auto& head = headGo.AddComponent<Zanfor::Piece>();
    head.firstPiece = true;
    BoxCollider& headBox = Trigger(headGo, {1, 1, 1});
    GameObject& chainGo = CreateGameObject("Chain", &runnerGo.transform());
    chainGo.transform().SetLocalEulerAngles({0, 180, 0});
    auto& chain = chainGo.AddComponent<Zanfor::CarriageController>();
    chain.pieces.emplace_back(&head);
    chain.lerpRatio = 0.1f;

    std::vector<Zanfor::Piece*> pieces;
    for (int i = 0; i < n; ++i) {
        GameObject& go = CreateGameObject("Piece", &levelGo.transform());
        go.transform().SetPosition({0, 1, 2.0f + 1.2f * static_cast<float>(i)});
        auto& p = go.AddComponent<Zanfor::Piece>();
        Trigger(go, {0.9f, 0.9f, 0.9f});
        // The look a piece carries: one set with its level variant and topping children.
        GameObject& set = CreateGameObject("Set01", &go.transform());
        GameObject& variant = CreateGameObject("Level0", &set.transform());
        for (const char* child : {"Body", "Sesame", "BlackCumin", "Wasabi", "Caviar"})
            CreateGameObject(child, &variant.transform());
        p.sushiSets.emplace_back(&set);
        pieces.push_back(&p);
    }
    auto& loop = FrameLoop::Instance();
    loop.Frame(1.0f / 60.0f);  // first frames: every Start runs
    for (Zanfor::Piece* p : pieces) {
        p->canCollectible = true;
        p->OnTriggerEnter(headBox);
    }
    runner.StartMoving();
    runner.MoveActivate();
    return runner;
}

struct Samples {
    std::vector<double> total, physics, update, scheduled, tweens, late;
    void Add(const FrameProfile& p) {
        total.push_back(p.total);
        physics.push_back(p.physics);
        update.push_back(p.update);
        scheduled.push_back(p.scheduled);
        tweens.push_back(p.tweens);
        late.push_back(p.lateUpdate);
    }
};

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

void BM_RunChain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine::Reset();
    Tweens::SetCapacity(500, 20);
    BuildLevel(n);
    auto& loop = FrameLoop::Instance();
    // The finger sways the runner across the band and back, as a player would.
    Input::FeedPointerDown({540, 960});
    long frame = 0;
    auto sway = [&] {
        const float x = 540.0f + 300.0f * std::sin(static_cast<float>(frame) * 0.05f);
        Input::FeedPointerMove({x, 960});
        ++frame;
    };
    for (int i = 0; i < 240; ++i) {  // joins settle, pools and lists reach their steady size
        sway();
        loop.Frame(1.0f / 60.0f);
    }
    Samples s;
    s.total.reserve(1 << 16);
    s.physics.reserve(1 << 16);
    s.update.reserve(1 << 16);
    s.scheduled.reserve(1 << 16);
    s.tweens.reserve(1 << 16);
    s.late.reserve(1 << 16);
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        sway();
        loop.Frame(1.0f / 60.0f);
        if (s.total.size() < s.total.capacity()) s.Add(loop.LastProfile());
        ++frames;
    }
    const double allocs =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = allocs;
    state.counters["p50_total_us"] = Percentile(s.total, 0.5);
    state.counters["p99_total_us"] = Percentile(s.total, 0.99);
    std::printf(
        "chain %4d: frame p50 %7.1f us p90 %7.1f p99 %7.1f | physics p50 %6.1f p99 %6.1f | update "
        "p50 %6.1f "
        "p99 %6.1f | routines p50 %5.1f | tweens p50 %6.1f p99 %6.1f | late p50 %5.1f | "
        "allocs/frame %.3f\n",
        n, Percentile(s.total, 0.5), Percentile(s.total, 0.9), Percentile(s.total, 0.99),
        Percentile(s.physics, 0.5), Percentile(s.physics, 0.99), Percentile(s.update, 0.5),
        Percentile(s.update, 0.99), Percentile(s.scheduled, 0.5), Percentile(s.tweens, 0.5),
        Percentile(s.tweens, 0.99), Percentile(s.late, 0.5), allocs);
    Input::FeedPointerUp({540, 960});
    Engine::Reset();
}
BENCHMARK(BM_RunChain)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
