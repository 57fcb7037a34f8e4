// The platform generator filling one 1000-unit straight platform: the platform itself, the
// obstacles along it and two rows of scenery, from the shipped templates (goal: 5 ms). Every
// pass starts from the same seed, so every pass makes the same objects. The peer instantiates
// exactly those (the platform, each obstacle and each piece of scenery, from its own template,
// under the same kind of holder, at the same place) in a plain loop: what the generators add
// their placement rules to.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

// Builds the platform template in memory, so the benchmark needs no such file among the content.
// Given a box mesh one unit across, the deck centred at z = 500 and scaled by 1000 covers z = 0 to
// 1000, just between the Start and End markers, and its top lies at y = -0.25 + 0.25 = 0.
std::shared_ptr<engine::Prefab> LongPlatform() {
    auto p = std::make_shared<engine::Prefab>();
    p->name = "LongPlatform";
    p->file = "bench/LongPlatform.json";
    // The component names its parts by child name: "Deck", "Start" and "End" must match the
    // children below, so rename them in both places.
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

// The managers of one benchmark's scene. The pointers are borrowed from components that live on
// game objects, so a Setup must not be used after the Engine::Reset() that ends its benchmark.
struct Setup {
    PlatformManager* pm = nullptr;
    ObstacleManager* om = nullptr;
    EnvironmentGenerator* eg = nullptr;
};

// Makes the same starting scene for the fill and for its peer. The order matters: the reset clears
// what the benchmark before left, the content is loaded before templates are looked up by name,
// and Init() comes last, once all three managers have their settings.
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

// One pass of the fill, from the seed every pass starts from.
Platform& Fill(const Setup& s) {
    // Seeding here, and not once in Build(), is what makes the passes repeat: the peer's single
    // sample then holds the same objects as each timed pass. The one call also brings the
    // obstacles and the scenery, which callers read back through s.om and s.eg.
    engine::Random::InitState(1);
    return s.pm->CreatePlatform<StraightPlatform>({0, 0, 0}, {0, 0, 0}, nullptr);
}

// Only Fill() is timed. Counting and clearing up happen while the clock is paused, and the
// counters keep the last pass's numbers, which stand for every pass because the seed is the same.
void BM_FillA1000UnitPlatform(benchmark::State& state) {
    Setup s = Build();
    size_t obstacles = 0, scenery = 0;
    for (auto _ : state) {
        Platform& p = Fill(s);
        state.PauseTiming();
        // Both counts must be taken before the objects they count are destroyed below.
        obstacles = s.om->CurrentObstacles().size();
        scenery = static_cast<size_t>(s.eg->parent->childCount());
        // The obstacles hang under the platform and go with it, but the scenery has a holder of
        // its own, which needs its own call. Without both, objects would pile up from pass to
        // pass.
        engine::Scene::Current().DestroyImmediate(&p.gameObject());
        engine::Scene::Current().DestroyImmediate(&s.eg->parent->gameObject());
        state.ResumeTiming();
    }
    state.counters["obstacles"] = static_cast<double>(obstacles);
    state.counters["scenery"] = static_cast<double>(scenery);
    engine::Engine::Reset();
}
BENCHMARK(BM_FillA1000UnitPlatform)->Unit(benchmark::kMillisecond);

// What one pass of the fill made: each object's template and where it stands.
struct Made {
    // Borrowed from the template lists of the managers, so it holds while the managers do. Nothing
    // here points at the made object itself, which lets the sample be destroyed before the peer's
    // loop.
    const engine::Prefab* prefab;
    glm::vec3 position;
    glm::quat rotation;
};

// Finds the template by the name its objects carry: the "name" in the prefab's root, or the
// prefab's own name if the root has none. Null entries are skipped, the first match wins, and null
// means no match.
const engine::Prefab* TemplateNamed(const std::vector<std::shared_ptr<engine::Prefab>>& ts,
                                    const std::string& name) {
    for (const auto& t : ts)
        if (t && (t->root.value("name", t->name) == name)) return t.get();
    return nullptr;
}

// Lists the holder's direct children only, since deeper ones come with their template. It relies
// on each object still having the name its template gave it.
std::vector<Made> MadeUnder(const engine::Transform& holder,
                            const std::vector<std::shared_ptr<engine::Prefab>>& templates) {
    std::vector<Made> made;
    for (const engine::Transform* t : holder.children()) {
        const engine::Prefab* prefab = TemplateNamed(templates, t->gameObject().name);
        if (!prefab) {
            // Stops the program instead of skipping the child: a peer with fewer objects to make
            // than the fill would give a meaningless comparison.
            std::fprintf(stderr, "bench_platforms: no template for \"%s\"\n",
                         t->gameObject().name.c_str());
            std::exit(1);
        }
        made.push_back({prefab, t->position(), t->rotation()});
    }
    return made;
}

// The peer: the fill's own objects, made in a plain loop.
void BM_PeerInstantiateTheFillsObjects(benchmark::State& state) {
    // Runs the real fill once, untimed, and notes what it made and where; the timed loop then
    // makes the same list with no placement decisions left to take.
    Setup s = Build();
    Platform& sample = Fill(s);
    const engine::Transform* sampleObstacles = sample.transform().Find("Obstacles");
    const std::vector<Made> obstacles = MadeUnder(*sampleObstacles, s.om->obstacleTemplates);
    const std::vector<Made> scenery = MadeUnder(*s.eg->parent, s.eg->environmentObjects);
    const glm::vec3 sceneryAt = s.eg->parent->position();
    // Removes the sample once everything needed has been copied from it, so the loop starts with
    // the managers alone in the scene, as the fill does.
    engine::Scene::Current().DestroyImmediate(&sample.gameObject());
    engine::Scene::Current().DestroyImmediate(&s.eg->parent->gameObject());
    // Parsed once outside the loop, as Build() does for the fill, so neither side's time includes
    // reading the JSON.
    auto deck = LongPlatform();
    for (auto _ : state) {
        engine::GameObject& platform = engine::Instantiate(*deck);
        engine::GameObject& holder = engine::CreateGameObject("Obstacles");
        holder.transform().SetParent(&platform.transform(), true);
        for (const Made& m : obstacles)
            engine::Instantiate(*m.prefab, m.position, m.rotation, &holder.transform());
        engine::GameObject& environment = engine::CreateGameObject("Environment");
        environment.transform().SetPosition(sceneryAt);
        // Scenery is created under its holder and then moved, while an obstacle gets its position
        // and rotation in the Instantiate call.
        for (const Made& m : scenery)
            engine::Instantiate(*m.prefab, &environment.transform())
                .transform()
                .SetPosition(m.position);
        state.PauseTiming();
        engine::Scene::Current().DestroyImmediate(&platform);
        engine::Scene::Current().DestroyImmediate(&environment);
        state.ResumeTiming();
    }
    state.counters["obstacles"] = static_cast<double>(obstacles.size());
    state.counters["scenery"] = static_cast<double>(scenery.size());
    // A new counter starts at zero, so this counts the pieces per template; together they add up
    // to "scenery".
    for (const Made& m : scenery) state.counters[m.prefab->name] += 1.0;
    engine::Engine::Reset();
}
BENCHMARK(BM_PeerInstantiateTheFillsObjects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
