/*
 * Scenery generation is driven by an event: Init signs up with the platform manager, and each
 * platform it reports is matched by its exact class to an area, two-row or spline generator. All
 * three generators work in the same order: check the settings, replace the scenery root, draw
 * random values and place objects, then raise OnEnvironmentCreated. The `parent` reference is the
 * state they share, and it points at the root of the latest scenery. A separate content check
 * reports the same bad settings that would stop a generator at run time.
 */
#include "track_platforms/EnvironmentGenerator.h"

#include <fmt/format.h>

#include "engine/app/Debug.h"
#include "engine/app/Random.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "track_platforms/PlatformManager.h"
#include "track_platforms/SplinePlatform.h"
#include "track_platforms/StraightPlatform.h"

MAKIRUN_COMPONENT(Zanfor::PlatformSystem::EnvironmentGenerator, "EnvironmentGenerator")

namespace {
// Applies the same conditions as CanGenerate, but to content, so a change to one belongs in the
// other too. Faults are appended as text and not thrown, so one pass reports every fault in the
// file. With a minimum of 3 and a maximum of 2, only the last fault is added.
void CheckEnvironmentGenerators(engine::GameObject& root, const std::string& file,
                                std::vector<std::string>& faults) {
    using namespace Zanfor::PlatformSystem;
    std::vector<EnvironmentGenerator*> all;
    root.GetComponentsInChildren<EnvironmentGenerator>(all, true);
    for (EnvironmentGenerator* g : all) {
        // A generator that is switched off never signs up in Init, so its settings are allowed to
        // be incomplete.
        if (!g->isActive) continue;
        const std::string path = g->gameObject().Path();
        auto fault = [&](const char* field, const char* what) {
            faults.push_back(engine::ContentError(file, path, field, what).what());
        };
        if (g->environmentObjects.empty())
            fault("EnvironmentGenerator.environmentObjects",
                  "an active generator needs a template");
        if (g->minimumDistanceBetweenObjects <= 0.0f)
            fault("EnvironmentGenerator.minimumDistanceBetweenObjects",
                  "the step must be more than 0, or the rows never move on");
        if (g->maximumDistanceBetweenObjects < g->minimumDistanceBetweenObjects)
            fault("EnvironmentGenerator.maximumDistanceBetweenObjects",
                  "must not be below minimumDistanceBetweenObjects");
    }
}
}  // namespace

MAKIRUN_LINT_CHECK(&CheckEnvironmentGenerators)

namespace Zanfor::PlatformSystem {

void EnvironmentGenerator::Describe(engine::TypeBuilder<EnvironmentGenerator>& t) {
    t.Field("isActive", &EnvironmentGenerator::isActive)
        .Field("environmentObjects", &EnvironmentGenerator::environmentObjects)
        .Field("generationType", &EnvironmentGenerator::generationType)
        .Field("minimumYPosition", &EnvironmentGenerator::minimumYPosition)
        .Field("maximumYPosition", &EnvironmentGenerator::maximumYPosition)
        .Field("minimumDistanceBetweenObjects",
               &EnvironmentGenerator::minimumDistanceBetweenObjects)
        .Field("maximumDistanceBetweenObjects",
               &EnvironmentGenerator::maximumDistanceBetweenObjects)
        .Field("minimumOffsetFromPlatform", &EnvironmentGenerator::minimumOffsetFromPlatform)
        .Field("maximumOffsetFromPlatform", &EnvironmentGenerator::maximumOffsetFromPlatform)
        .Field("parent", &EnvironmentGenerator::parent);
    // The count is worked out from the root's children when asked for. It is 0 while there is no
    // root, as before the first generation.
    t.DumpOnly("objectCount",
               [](const EnvironmentGenerator& g) { return g.parent ? g.parent->childCount() : 0; });
}

// `isActive` is read here and not again when platforms arrive, so changing it after Init neither
// starts nor stops generation. Without a platform manager the generator only warns and stays
// unsubscribed.
void EnvironmentGenerator::Init() {
    if (!isActive) return;
    PlatformManager* pm = engine::FindObjectOfType<PlatformManager>();
    if (!pm) {
        engine::Debug::LogWarning(
            fmt::format("Environment Generator : There is no platform manager in the current "
                        "context! ({})",
                        gameObject().Path()));
        return;
    }
    pm->OnPlatformCreated.Add(this, &EnvironmentGenerator::OnPlatformCreated);
}

// The null test has to come first, because typeid on a dereferenced null pointer throws. The
// comparison is on the exact dynamic class, so a class derived from StraightPlatform or
// SplinePlatform matches neither branch and gets no scenery.
void EnvironmentGenerator::OnPlatformCreated(Platform* platform) {
    if (!platform) return;
    const std::type_info& type = typeid(*platform);
    if (type == typeid(StraightPlatform)) {
        if (generationType == GenerationType::Area)
            GenerateEnvironmentOnArea(10, 10, {-50.0f, 0.0f, 0.0f});
        else
            GenerateEnvironmentOnPlatform(*platform);
    } else if (type == typeid(SplinePlatform)) {
        // The static_cast is valid because the typeid test has just proved the exact class.
        GenerateEnvironmentOnSpline(static_cast<SplinePlatform&>(*platform));
    }
}

// Called before NewRoot, so bad settings leave the previous scenery standing. The loops that walk
// along a platform rely on this check: a step of 0 would keep them at the same distance for ever.
bool EnvironmentGenerator::CanGenerate() const {
    const char* problem = nullptr;
    if (environmentObjects.empty())
        problem = "no scenery templates";
    else if (minimumDistanceBetweenObjects <= 0.0f ||
             maximumDistanceBetweenObjects < minimumDistanceBetweenObjects)
        problem = "the step between objects is not more than 0";
    if (problem)
        engine::Debug::LogError(
            fmt::format("scenery: {} on {}; no scenery is placed", problem, gameObject().Path()));
    return problem == nullptr;
}

// Destroys whatever `parent` refers to, then points `parent` at a new, empty root. Call it only
// once generation is certain to go ahead, since the old scenery is gone afterwards.
engine::Transform& EnvironmentGenerator::NewRoot() {
    if (engine::Transform* old = parent.Get()) engine::Destroy(&old->gameObject());
    engine::GameObject& root = engine::CreateGameObject("Environment");
    parent = &root.transform();
    return root.transform();
}

// Returns null for an empty template slot or a failed instantiation, and the callers then skip
// just that object. The index is not checked, so it must lie in [0, environmentObjects.size()).
engine::GameObject* EnvironmentGenerator::Place(int index, engine::Transform& under) {
    const auto& t = environmentObjects[static_cast<size_t>(index)];
    if (!t) return nullptr;
    try {
        return &engine::Instantiate(*t, &under);
    } catch (const std::exception& e) {
        engine::Debug::LogError(fmt::format("scenery: {}", e.what()));
        return nullptr;
    }
}

// The counts are floats compared with whole indices, so a rowCount of 2.5 gives three rows (0, 1
// and 2). A count of 0 or less places nothing, yet the old root is still replaced and the event
// still fires.
void EnvironmentGenerator::GenerateEnvironmentOnArea(float rowCount, float columnCount,
                                                     const glm::vec3& position) {
    if (!CanGenerate()) return;
    engine::Transform& root = NewRoot();
    root.SetPosition(position);
    const int count = static_cast<int>(environmentObjects.size());
    for (int r = 0; static_cast<float>(r) < rowCount; ++r)
        for (int c = 0; static_cast<float>(c) < columnCount; ++c) {
            // All four values are drawn before Place is called, so an empty slot does not change
            // how many draws this loop makes. Reordering them would change the layout a given seed
            // produces.
            const int i = engine::Random::Range(0, count);
            // The distance is multiplied by the column index, not added up from the previous
            // object. With a range of 2 to 4, column 3 lands between 6 and 12 and column 4 between
            // 8 and 16, so neighbours can swap order. Column 0 always sits at local x 0.
            const float d1 =
                engine::Random::Range(minimumDistanceBetweenObjects, maximumDistanceBetweenObjects);
            const float y = engine::Random::Range(minimumYPosition, maximumYPosition);
            const float d2 =
                engine::Random::Range(minimumDistanceBetweenObjects, maximumDistanceBetweenObjects);
            if (engine::GameObject* go = Place(i, root))
                go->transform().SetLocalPosition(
                    {static_cast<float>(c) * d1, y, static_cast<float>(r) * d2});
        }
    OnEnvironmentCreated.Invoke();
}

// Finishes the whole positive side before starting the negative one, and each side draws its own
// steps, so the two rows do not mirror each other.
void EnvironmentGenerator::GenerateEnvironmentOnPlatform(Platform& platform) {
    if (!CanGenerate()) return;
    engine::Transform& root = NewRoot();
    const int count = static_cast<int>(environmentObjects.size());
    for (const float side : {1.0f, -1.0f}) {
        const float length = platform.Length();
        // Both ends count: with a length of 8 and a fixed step of 4, objects stand at 0, 4 and 8.
        // A length of 0 still gives one object per side.
        for (float s = 0.0f; s <= length;) {
            const float offset =
                engine::Random::Range(minimumOffsetFromPlatform, maximumOffsetFromPlatform);
            const float y = engine::Random::Range(minimumYPosition, maximumYPosition);
            const int i = engine::Random::Range(0, count);
            if (engine::GameObject* go = Place(i, root))
                go->transform().SetPosition({side * offset, y, s});
            s +=
                engine::Random::Range(minimumDistanceBetweenObjects, maximumDistanceBetweenObjects);
        }
    }
    OnEnvironmentCreated.Invoke();
}

// Walks the curve by distance and turns each distance into a fraction of the length for the spline
// to evaluate. If there is no spline or the length is not positive, nothing is placed, but the old
// scenery has already been replaced and the event still fires.
void EnvironmentGenerator::GenerateEnvironmentOnSpline(SplinePlatform& platform) {
    if (!CanGenerate()) return;
    engine::Transform& root = NewRoot();
    const engine::SplinePath* spline = platform.Spline();
    const int count = static_cast<int>(environmentObjects.size());
    const float length = platform.Length();
    if (spline && length > 0.0f)
        for (const float side : {1.0f, -1.0f}) {
            float s = 0.0f;
            while (s < length) {
                // The step is taken before placing, so no object stands at the very start. With a
                // length of 10 and a fixed step of 4, the fractions are 0.4 and 0.8.
                s += engine::Random::Range(minimumDistanceBetweenObjects,
                                           maximumDistanceBetweenObjects);
                const double p = static_cast<double>(s) / static_cast<double>(length);
                // The loop condition tested the distance before this step was added, so the new
                // one can pass the end. In the example above, the third step gives 12 / 10 = 1.2
                // and ends the row.
                if (p >= 1.0) break;
                const engine::SplineSample sample = spline->Evaluate(p);
                const float offset =
                    engine::Random::Range(minimumOffsetFromPlatform, maximumOffsetFromPlatform);
                const float y = engine::Random::Range(minimumYPosition, maximumYPosition);
                const int i = engine::Random::Range(0, count);
                // The offset follows the sample's right vector in x and z only, while the height
                // is the drawn y and ignores the curve's own height. With the sample at x 3, z 20,
                // a right vector of x 0.6, z -0.8 and an offset of 5, the positive side lands at
                // (6, 16) and the negative side at (0, 24).
                if (engine::GameObject* go = Place(i, root))
                    go->transform().SetPosition(
                        {sample.position.x + side * sample.right.x * offset, y,
                         sample.position.z + side * sample.right.z * offset});
            }
        }
    OnEnvironmentCreated.Invoke();
}

}  // namespace Zanfor::PlatformSystem
