/*
 * Scatters scenery templates around a platform when the platform manager announces one. Init
 * subscribes to that event, the handler picks a layout by the platform's exact class, and each
 * layout runs the same sequence: check the settings, replace the root object, draw random values,
 * place copies, then fire OnEnvironmentCreated. The Ref `parent` is the state that links one
 * generation to the next, as it names the root to destroy. A lint check reports bad settings in
 * content ahead of time, and CanGenerate tests them again at run time.
 */
#include "platform_system/EnvironmentGenerator.h"

#include <fmt/format.h>

#include "platform/app/Debug.h"
#include "platform/app/Random.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLint.h"
#include "platform/content/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "platform_system/PlatformManager.h"
#include "platform_system/SplinePlatform.h"
#include "platform_system/StraightPlatform.h"

MAKIRUN_COMPONENT(Zanfor::PlatformSystem::EnvironmentGenerator, "EnvironmentGenerator")

namespace {
// Adds one message per broken rule instead of throwing at the first, so a single pass lists them
// all. Generators that are switched off are skipped, so they may be left half filled in.
void CheckEnvironmentGenerators(platform::GameObject& root, const std::string& file,
                                std::vector<std::string>& faults) {
    using namespace Zanfor::PlatformSystem;
    std::vector<EnvironmentGenerator*> all;
    root.GetComponentsInChildren<EnvironmentGenerator>(all, true);
    for (EnvironmentGenerator* g : all) {
        if (!g->isActive) continue;
        const std::string path = g->gameObject().Path();
        auto fault = [&](const char* field, const char* what) {
            faults.push_back(platform::ContentError(file, path, field, what).what());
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

void EnvironmentGenerator::Describe(platform::TypeBuilder<EnvironmentGenerator>& t) {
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
    // Counts the direct children of the current root, and gives 0 before the first generation if
    // content sets no parent.
    t.DumpOnly("objectCount",
               [](const EnvironmentGenerator& g) { return g.parent ? g.parent->childCount() : 0; });
}

// Must run before the platforms are created, since the event is the only trigger here. isActive is
// read at this point and not again in the handler, so switching it off later does not stop
// generation.
void EnvironmentGenerator::Init() {
    if (!isActive) return;
    PlatformManager* pm = platform::FindObjectOfType<PlatformManager>();
    if (!pm) {
        platform::Debug::LogWarning(
            fmt::format("Environment Generator : There is no platform manager in the current "
                        "context! ({})",
                        gameObject().Path()));
        return;
    }
    pm->OnPlatformCreated.Add(this, &EnvironmentGenerator::OnPlatformCreated);
}

void EnvironmentGenerator::OnPlatformCreated(Platform* platform) {
    if (!platform) return;
    // typeid on the dereferenced pointer gives the object's own class, so a class derived from
    // StraightPlatform matches neither branch. The exact match is also what makes the static_cast
    // below valid.
    const std::type_info& type = typeid(*platform);
    if (type == typeid(StraightPlatform)) {
        if (generationType == GenerationType::Area)
            GenerateEnvironmentOnArea(10, 10, {-50.0f, 0.0f, 0.0f});
        else
            GenerateEnvironmentOnPlatform(*platform);
    } else if (type == typeid(SplinePlatform)) {
        GenerateEnvironmentOnSpline(static_cast<SplinePlatform&>(*platform));
    }
}

// Guards the loops as well as the templates: with a step of 0 the distance in the two row layouts
// would never grow and they would not end. Callers ask before NewRoot, so a refusal leaves the
// earlier scenery standing.
bool EnvironmentGenerator::CanGenerate() const {
    const char* problem = nullptr;
    if (environmentObjects.empty())
        problem = "no scenery templates";
    else if (minimumDistanceBetweenObjects <= 0.0f ||
             maximumDistanceBetweenObjects < minimumDistanceBetweenObjects)
        problem = "the step between objects is not more than 0";
    if (problem)
        platform::Debug::LogError(
            fmt::format("scenery: {} on {}; no scenery is placed", problem, gameObject().Path()));
    return problem == nullptr;
}

// A parent set through content counts as the old root too, and is destroyed by the first
// generation. The Ref is pointed at the new root straight away, so the next call finds the right
// one.
platform::Transform& EnvironmentGenerator::NewRoot() {
    if (platform::Transform* old = parent.Get()) platform::Destroy(&old->gameObject());
    platform::GameObject& root = platform::CreateGameObject("Environment");
    parent = &root.transform();
    return root.transform();
}

// Gives null for an empty entry or a failed copy. Callers then skip just that object and carry on,
// so one bad template does not cost the whole set.
platform::GameObject* EnvironmentGenerator::Place(int index, platform::Transform& under) {
    const auto& t = environmentObjects[static_cast<size_t>(index)];
    if (!t) return nullptr;
    try {
        return &platform::Instantiate(*t, &under);
    } catch (const std::exception& e) {
        platform::Debug::LogError(fmt::format("scenery: {}", e.what()));
        return nullptr;
    }
}

// The counts are floats compared with whole indices, so a rowCount of 2.5 gives three rows: 0, 1
// and 2.
void EnvironmentGenerator::GenerateEnvironmentOnArea(float rowCount, float columnCount,
                                                     const glm::vec3& position) {
    if (!CanGenerate()) return;
    platform::Transform& root = NewRoot();
    root.SetPosition(position);
    const int count = static_cast<int>(environmentObjects.size());
    for (int r = 0; static_cast<float>(r) < rowCount; ++r)
        for (int c = 0; static_cast<float>(c) < columnCount; ++c) {
            // Each draw has its own statement and comes before Place, which fixes their order and
            // keeps a failed copy from shifting later draws. The index relies on the integer Range
            // leaving out its upper bound.
            const int i = platform::Random::Range(0, count);
            const float d1 = platform::Random::Range(minimumDistanceBetweenObjects,
                                                     maximumDistanceBetweenObjects);
            const float y = platform::Random::Range(minimumYPosition, maximumYPosition);
            const float d2 = platform::Random::Range(minimumDistanceBetweenObjects,
                                                     maximumDistanceBetweenObjects);
            // The drawn step is multiplied by the index, not summed: with steps from 2 to 4,
            // column 3 lands between x 6 and 12 and column 4 between 8 and 16, so neighbours can
            // swap places. Column 0 is always at local x 0, and row 0 at local z 0.
            if (platform::GameObject* go = Place(i, root))
                go->transform().SetLocalPosition(
                    {static_cast<float>(c) * d1, y, static_cast<float>(r) * d2});
        }
    OnEnvironmentCreated.Invoke();
}

void EnvironmentGenerator::GenerateEnvironmentOnPlatform(Platform& platform) {
    if (!CanGenerate()) return;
    platform::Transform& root = NewRoot();
    const int count = static_cast<int>(environmentObjects.size());
    for (const float side : {1.0f, -1.0f}) {
        const float length = platform.Length();
        // The first object stands at 0 and the end counts: with a fixed step of 4, a length of 8
        // gives 0, 4 and 8 on each side. One side is finished before the other starts.
        for (float s = 0.0f; s <= length;) {
            const float offset =
                platform::Random::Range(minimumOffsetFromPlatform, maximumOffsetFromPlatform);
            const float y = platform::Random::Range(minimumYPosition, maximumYPosition);
            const int i = platform::Random::Range(0, count);
            // These are world coordinates, with x measured from 0 and z equal to the distance
            // walked.
            if (platform::GameObject* go = Place(i, root))
                go->transform().SetPosition({side * offset, y, s});
            s += platform::Random::Range(minimumDistanceBetweenObjects,
                                         maximumDistanceBetweenObjects);
        }
    }
    OnEnvironmentCreated.Invoke();
}

// Without a spline or a positive length no objects are placed, yet the old root has already been
// replaced and the event still fires.
void EnvironmentGenerator::GenerateEnvironmentOnSpline(SplinePlatform& platform) {
    if (!CanGenerate()) return;
    platform::Transform& root = NewRoot();
    const SplineComputer* spline = platform.Spline();
    const int count = static_cast<int>(environmentObjects.size());
    const float length = platform.Length();
    if (spline && length > 0.0f)
        for (const float side : {1.0f, -1.0f}) {
            float s = 0.0f;
            while (s < length) {
                // Steps before placing, so nothing stands at the very start. With length 10 and a
                // fixed step of 4, objects come at 0.4 and 0.8; the next would be 1.2, which the
                // break stops before any further draw.
                s += platform::Random::Range(minimumDistanceBetweenObjects,
                                             maximumDistanceBetweenObjects);
                const double p = static_cast<double>(s) / static_cast<double>(length);
                if (p >= 1.0) break;
                const platform::SplineSample sample = spline->Evaluate(p);
                const float offset =
                    platform::Random::Range(minimumOffsetFromPlatform, maximumOffsetFromPlatform);
                const float y = platform::Random::Range(minimumYPosition, maximumYPosition);
                const int i = platform::Random::Range(0, count);
                // The offset follows the curve's right vector in x and z only; height comes from
                // the drawn y, not from the curve.
                if (platform::GameObject* go = Place(i, root))
                    go->transform().SetPosition(
                        {sample.position.x + side * sample.right.x * offset, y,
                         sample.position.z + side * sample.right.z * offset});
            }
        }
    OnEnvironmentCreated.Invoke();
}

}  // namespace Zanfor::PlatformSystem
