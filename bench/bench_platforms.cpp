// The platform generator filling one 1000-unit straight platform: the platform itself, the
// obstacles along it and two rows of scenery, from the shipped templates (goal: 5 ms). The peer
// is the same count of the same templates instantiated in a plain loop, which is what the
// generators add their placement rules to.
#include <benchmark/benchmark.h>

#include "engine/app/Random.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "engine/time/Engine.h"
#include "track_platforms/EnvironmentGenerator.h"
#include "track_platforms/ObstacleManager.h"
#include "track_platforms/PlatformManager.h"

namespace {

using namespace Zanfor::PlatformSystem;

std::shared_ptr<engine::Prefab> LongPlatform() {
    auto p = std::make_shared<engine::Prefab>();
    p->name = "LongPlatform";
    p->file = "bench/LongPlatform.json";
    p->root = engine::Json::parse(R"({
      "name": "LongPlatform",
      "components": [{"type": "StraightPlatform", "visuals": ["Deck"],
                      "startTransform": "Start", "endTransform": "End"}],
      "children": [
        {"name": "Deck", "position": [0, -0.25, 500], "scale": [6, 0.5, 1000],
         "components": [{"type": "MeshFilter", "mesh": "box"},
                        {"type": "MeshRenderer", "sharedMaterial": "Road"}]},
        {"name": "Start", "position": [0, 0, 0]}, {"name": "End", "position": [0, 0, 1000]}]})");
    return p;
}

struct Setup {
    PlatformManager* pm = nullptr;
    ObstacleManager* om = nullptr;
    EnvironmentGenerator* eg = nullptr;
};

Setup Build() {
    engine::Engine::Reset();
    engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
    auto& db = engine::AssetDatabase::Instance();
    Setup s;
    s.pm = &engine::CreateGameObject("PlatformManager").AddComponent<PlatformManager>();
    s.pm->isActive = true;
    s.pm->platformTemplates = {LongPlatform()};
    s.om = &engine::CreateGameObject("ObstacleManager").AddComponent<ObstacleManager>();
    s.om->isActive = true;
    s.om->obstacleTemplates = {db.Find<engine::Prefab>("Barrier")};
    s.om->minimumDistanceBetweenObstacles = 8;
    s.om->maximumDistanceBetweenObstacles = 14;
    s.om->offsetFromStartPosition = 12;
    s.om->offsetFromEndPosition = 8;
    s.om->minimumOffsetFromCenter = -2;
    s.om->maximumOffsetFromCenter = 2;
    s.eg = &engine::CreateGameObject("EnvironmentGenerator").AddComponent<EnvironmentGenerator>();
    s.eg->isActive = true;
    s.eg->environmentObjects = {db.Find<engine::Prefab>("Tree"),
                                db.Find<engine::Prefab>("PineTree"),
                                db.Find<engine::Prefab>("Rock")};
    s.eg->generationType = GenerationType::Surrounding;
    s.eg->minimumDistanceBetweenObjects = 5;
    s.eg->maximumDistanceBetweenObjects = 9;
    s.eg->minimumOffsetFromPlatform = 6;
    s.eg->maximumOffsetFromPlatform = 12;
    s.pm->Init();
    return s;
}

void BM_FillA1000UnitPlatform(benchmark::State& state) {
    Setup s = Build();
    engine::Random::InitState(1);
    size_t obstacles = 0, scenery = 0;
    for (auto _ : state) {
        Platform& p = s.pm->CreatePlatform<StraightPlatform>({0, 0, 0}, {0, 0, 0}, nullptr);
        state.PauseTiming();
        obstacles = s.om->CurrentObstacles().size();
        scenery = static_cast<size_t>(s.eg->parent->childCount());
        engine::Scene::Current().DestroyImmediate(&p.gameObject());
        engine::Scene::Current().DestroyImmediate(&s.eg->parent->gameObject());
        state.ResumeTiming();
    }
    state.counters["obstacles"] = static_cast<double>(obstacles);
    state.counters["scenery"] = static_cast<double>(scenery);
    engine::Engine::Reset();
}
BENCHMARK(BM_FillA1000UnitPlatform)->Unit(benchmark::kMillisecond);

// The peer: the same number of the same templates, instantiated with no placement rules.
void BM_PeerInstantiateTheSameTemplates(benchmark::State& state) {
    Build();
    auto& db = engine::AssetDatabase::Instance();
    auto barrier = db.Find<engine::Prefab>("Barrier");
    auto tree = db.Find<engine::Prefab>("Tree");
    auto deck = LongPlatform();
    for (auto _ : state) {
        engine::GameObject& root = engine::Instantiate(*deck);
        for (int i = 0; i < 91; ++i) engine::Instantiate(*barrier, &root.transform());
        for (int i = 0; i < 288; ++i) engine::Instantiate(*tree, &root.transform());
        state.PauseTiming();
        engine::Scene::Current().DestroyImmediate(&root);
        state.ResumeTiming();
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_PeerInstantiateTheSameTemplates)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
