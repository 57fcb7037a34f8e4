/*
 * Obstacles are scattered in reaction to the platform manager's creation event, which Init
 * subscribes to. GenerateObstacles walks from the start marker to the end marker, picks a template
 * class at each stop and has CreateObstacle build it, then records the result in
 * `currentObstacles`. CreateObstacle and DestroyObstacle can also be called directly, and both
 * announce what they did through events. Template classes are looked up through a cache, because
 * each placement compares them several times.
 */
#include "track_platforms/ObstacleManager.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/app/Debug.h"
#include "engine/app/Random.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"
#include "track_platforms/PlatformManager.h"
#include "track_platforms/TemplateClass.h"

MAKIRUN_COMPONENT(Zanfor::PlatformSystem::Obstacle, "Obstacle")
MAKIRUN_COMPONENT(Zanfor::PlatformSystem::ObstacleManager, "ObstacleManager")

namespace {
// Collects faults as text without throwing, so one pass reports them all. Its gap and empty-list
// conditions match those in GenerateObstacles, and it also looks into each template slot.
void CheckObstacleManagers(engine::GameObject& root, const std::string& file,
                           std::vector<std::string>& faults) {
    using namespace Zanfor::PlatformSystem;
    std::vector<ObstacleManager*> all;
    root.GetComponentsInChildren<ObstacleManager>(all, true);
    for (ObstacleManager* m : all) {
        if (!m->isActive) continue;
        const std::string path = m->gameObject().Path();
        auto fault = [&](const std::string& field, const std::string& what) {
            faults.push_back(engine::ContentError(file, path, field, what).what());
        };
        if (m->obstacleTemplates.empty())
            fault("ObstacleManager.obstacleTemplates", "an active generator needs a template");
        for (size_t i = 0; i < m->obstacleTemplates.size(); ++i) {
            const auto& t = m->obstacleTemplates[i];
            // An empty slot and a template without the component share one fault, and the index in
            // the field name tells which slot it is.
            if (!t || !TemplateClassOf<Obstacle>(*t))
                fault(fmt::format("ObstacleManager.obstacleTemplates[{}]", i),
                      "the template has no Obstacle component on its root");
        }
        // An active manager left at the default gaps of 0 and 0 gets this fault but not the next
        // one, since the maximum is not below the minimum.
        if (m->minimumDistanceBetweenObstacles <= 0.0f)
            fault("ObstacleManager.minimumDistanceBetweenObstacles",
                  "the gap must be more than 0, or the obstacles never move on");
        if (m->maximumDistanceBetweenObstacles < m->minimumDistanceBetweenObstacles)
            fault("ObstacleManager.maximumDistanceBetweenObstacles",
                  "must not be below minimumDistanceBetweenObstacles");
    }
}
}  // namespace

MAKIRUN_LINT_CHECK(&CheckObstacleManagers)

namespace Zanfor::PlatformSystem {

void ObstacleManager::Describe(engine::TypeBuilder<ObstacleManager>& t) {
    t.Field("isActive", &ObstacleManager::isActive)
        .Field("obstacleTemplates", &ObstacleManager::obstacleTemplates)
        .Field("minimumDistanceBetweenObstacles", &ObstacleManager::minimumDistanceBetweenObstacles)
        .Field("maximumDistanceBetweenObstacles", &ObstacleManager::maximumDistanceBetweenObstacles)
        .Field("offsetFromStartPosition", &ObstacleManager::offsetFromStartPosition)
        .Field("offsetFromEndPosition", &ObstacleManager::offsetFromEndPosition)
        .Field("minimumOffsetFromCenter", &ObstacleManager::minimumOffsetFromCenter)
        .Field("maximumOffsetFromCenter", &ObstacleManager::maximumOffsetFromCenter)
        .Field("currentObstacles", &ObstacleManager::currentObstacles);
}

// Both switches are read once, here. Turning either on later does not subscribe the manager, and
// turning one off does not unsubscribe it.
void ObstacleManager::Init() {
    PlatformManager& pm = PlatformManager::Instance();
    if (!pm.isActive || !isActive) return;
    pm.OnPlatformCreated.Add(this, &ObstacleManager::OnPlatformCreated);
}

// The platform's class is not tested. Whether it can hold obstacles is decided in
// GenerateObstacles, by its start and end markers.
void ObstacleManager::OnPlatformCreated(Platform* platform) {
    if (platform) GenerateObstacles(*platform);
}

// Finds the Obstacle class of a template and remembers it, so each prefab is inspected once.
// Prefabs are matched by pointer, and the cache's shared_ptr keeps each one alive, so its address
// cannot be reused by another prefab. A null template or one without an Obstacle is stored as
// `void`.
std::type_index ObstacleManager::ClassOf(const std::shared_ptr<engine::Prefab>& t) {
    for (const auto& c : classes_)
        if (c.prefab == t) return c.type;
    const engine::TypeInfo* info = t ? TemplateClassOf<Obstacle>(*t) : nullptr;
    classes_.push_back({t, info ? info->type : std::type_index(typeid(void))});
    return classes_.back().type;
}

// Builds the first template whose class is exactly `type`; a template of a derived class does not
// match. Throws std::invalid_argument when none does.
Obstacle& ObstacleManager::CreateObstacle(const std::type_info& type, const glm::vec3& position,
                                          const glm::vec3& rotation, engine::Transform* parent) {
    for (const auto& t : obstacleTemplates)
        if (t && ClassOf(t) == std::type_index(type))
            return CreateObstacle(t.get(), position, rotation, parent);
    throw std::invalid_argument(
        fmt::format("Requested obstacle type: {} could not found in the obstacles.",
                    engine::RegisteredTypeName(type)));
}

// The overload that does the building. It throws std::invalid_argument for a null template or one
// without an Obstacle component. It does not add to `currentObstacles`; that is left to the
// caller.
Obstacle& ObstacleManager::CreateObstacle(const engine::Prefab* obstacleTemplate,
                                          const glm::vec3& position, const glm::vec3& rotation,
                                          engine::Transform* parent) {
    if (!obstacleTemplate) throw std::invalid_argument("Given obstacle prefab is null.");
    engine::GameObject& go = engine::Instantiate(
        *obstacleTemplate, position, engine::Transform::FromEuler(rotation), parent);
    Obstacle* made = go.GetComponent<Obstacle>();
    if (!made) {
        // The copy already exists in the scene at this point, so it is removed before the throw
        // and leaves no stray object behind.
        engine::Scene::Current().DestroyImmediate(&go);
        throw std::invalid_argument(
            fmt::format("ObstacleManager.CreateObstacle: template \"{}\" has no Obstacle component",
                        obstacleTemplate->name));
    }
    // Init runs before the event, so listeners receive an obstacle that is already initialised.
    // During generation it is not yet in `currentObstacles` when they are called.
    made->Init();
    OnObstacleCreated.Invoke(made);
    return *made;
}

// The order matters to listeners: the obstacle has already left `currentObstacles` when the event
// fires, but its object is only handed to Destroy afterwards, so the pointer can still be used.
void ObstacleManager::DestroyObstacle(Obstacle& obstacle) {
    std::erase_if(currentObstacles, [&](const auto& o) { return o.Get() == &obstacle; });
    OnObstacleDestroyed.Invoke(&obstacle);
    engine::Destroy(&obstacle.gameObject());
}

void ObstacleManager::GenerateObstacles(Platform& platform) {
    // The list covers only the latest platform. It is emptied even when the checks below fail, and
    // the obstacles it referred to are not destroyed by this.
    currentObstacles.clear();
    const engine::Transform* start = platform.StartTransform();
    const engine::Transform* end = platform.EndTransform();
    const char* problem = nullptr;
    if (obstacleTemplates.empty())
        problem = "no obstacle templates";
    else if (!start || !end)
        problem = "the platform has no start or end marker";
    else if (minimumDistanceBetweenObstacles <= 0.0f ||
             maximumDistanceBetweenObstacles < minimumDistanceBetweenObstacles)
        problem = "the gap between obstacles is not more than 0";
    if (problem) {
        engine::Debug::LogError(fmt::format("obstacles: {} on {}; it gets no obstacles", problem,
                                              platform.gameObject().Path()));
        return;
    }
    engine::GameObject& holder = engine::CreateGameObject("Obstacles");
    holder.transform().SetParent(&platform.transform(), true);

    // With a start marker at z 100, an end marker at 130 and both offsets 5, the walk covers 105
    // to 125. A fixed gap of 10 gives obstacles at 105, 115 and 125, since the limit itself
    // counts. If the offsets use up the whole stretch, the holder stays empty.
    float z = start->position().z + offsetFromStartPosition;
    const float limit = end->position().z - offsetFromEndPosition;
    const float centre = platform.transform().position().x;
    const int count = static_cast<int>(obstacleTemplates.size());
    while (z <= limit) {
        const int i = engine::Random::Range(0, count);
        const float x =
            centre + engine::Random::Range(minimumOffsetFromCenter, maximumOffsetFromCenter);
        // The draw chooses a class, not a particular template. With templates of classes P, Q and
        // P, drawing index 2 builds the template at index 0, so P comes up for two of the three
        // indices and the third template is never built.
        const std::type_index type = ClassOf(obstacleTemplates[static_cast<size_t>(i)]);
        const engine::Prefab* chosen = nullptr;
        for (const auto& t : obstacleTemplates)
            if (t && ClassOf(t) == type) {
                chosen = t.get();
                break;
            }
        // A failure ends the walk for this platform, not just this one placement. Obstacles built
        // before it stay in the scene and in the list.
        try {
            Obstacle& made = CreateObstacle(chosen, {x, 0.5f, z}, {0, 0, 0}, &holder.transform());
            currentObstacles.emplace_back(&made);
        } catch (const std::exception& e) {
            engine::Debug::LogError(fmt::format("obstacles: {}", e.what()));
            return;
        }
        z += engine::Random::Range(minimumDistanceBetweenObstacles,
                                     maximumDistanceBetweenObstacles);
    }
}

}  // namespace Zanfor::PlatformSystem
