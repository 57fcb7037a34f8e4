/*
 * Turns level-loaded events into generated platforms. Start-up finds an authored manager and runs
 * Init, which subscribes to the level manager; each event then leads through BuildLevelPlatforms
 * and the CreatePlatform overloads to a new instance, announced by OnPlatformCreated. Requests by
 * class go through FindTemplate, which remembers each template's class in classes_. A content
 * check applies the same class lookup to authored managers, so that an unusable template list is
 * reported as a content fault.
 */
#include "track_platforms/PlatformManager.h"

#include <fmt/format.h>
#include <stdexcept>

#include "core/LevelManager.h"
#include "core/StartupHooks.h"
#include "engine/app/Debug.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"
#include "track_platforms/EnvironmentGenerator.h"
#include "track_platforms/ObstacleManager.h"
#include "track_platforms/TemplateClass.h"

MAKIRUN_COMPONENT(Zanfor::PlatformSystem::PlatformManager, "PlatformManager")

namespace {
// Only an authored manager takes part in the start-up: with none in the scene the generator is
// off, and the scene should not gain an empty one.
void StartPlatformManager() {
    using Zanfor::PlatformSystem::PlatformManager;
    PlatformManager* pm = PlatformManager::instance.Get();
    if (!pm) pm = engine::FindObjectOfType<PlatformManager>();
    if (pm) pm->Init();
}

// Adds a fault for each template slot that is null or has no Platform on its root, and one more if
// no slot is exactly a StraightPlatform, the class BuildLevelPlatforms asks for. With slots {null,
// StraightPlatform} only index 0 is reported; an empty list gives just the missing
// StraightPlatform fault.
void CheckPlatformManagers(engine::GameObject& root, const std::string& file,
                           std::vector<std::string>& faults) {
    using namespace Zanfor::PlatformSystem;
    std::vector<PlatformManager*> all;
    root.GetComponentsInChildren<PlatformManager>(all, true);
    for (PlatformManager* pm : all) {
        // A switched-off manager never builds from its templates by itself, so an incomplete list
        // is no fault there.
        if (!pm->isActive) continue;
        bool straight = false;
        for (size_t i = 0; i < pm->platformTemplates.size(); ++i) {
            const auto& t = pm->platformTemplates[i];
            const engine::TypeInfo* info = t ? TemplateClassOf<Platform>(*t) : nullptr;
            if (!info)
                faults.push_back(
                    engine::ContentError(file, pm->gameObject().Path(),
                                           fmt::format("PlatformManager.platformTemplates[{}]", i),
                                           "the template has no Platform component on its root")
                        .what());
            else if (info->type == typeid(StraightPlatform))
                straight = true;
        }
        if (!straight)
            faults.push_back(engine::ContentError(
                                 file, pm->gameObject().Path(), "PlatformManager.platformTemplates",
                                 "an active generator needs a StraightPlatform template")
                                 .what());
    }
}
}  // namespace

MAKIRUN_STARTUP_STEP(Zanfor::StartupHooks::Step::Platforms, StartPlatformManager)
MAKIRUN_LINT_CHECK(&CheckPlatformManagers)

namespace Zanfor::PlatformSystem {

void PlatformManager::Describe(engine::TypeBuilder<PlatformManager>& t) {
    t.Field("isActive", &PlatformManager::isActive)
        .Field("platformTemplates", &PlatformManager::platformTemplates)
        .Field("currentPlatforms", &PlatformManager::currentPlatforms);
}

void PlatformManager::Init() {
    // Leaving here skips the subscription and both other generators, so setting isActive later has
    // no effect on levels until Init runs again.
    if (!isActive) return;
    LevelManager* lm = LevelManager::instance.Get();
    if (!lm) lm = engine::FindObjectOfType<LevelManager>();
    // Without a level manager the generators below are still initialised, and platforms can be
    // built by calling BuildLevelPlatforms directly, as the demo does.
    if (lm) lm->LevelLoaded.Add(this, &PlatformManager::OnLevelLoaded);
    ObstacleManager::Instance().Init();
    EnvironmentGenerator::Instance().Init();
}

// Returns the first template in list order whose class equals the requested one, or nullptr.
// Classes are worked out lazily: templates after the match are not classified until a later
// request reaches them.
const engine::Prefab* PlatformManager::FindTemplate(const std::type_info& type) {
    for (const auto& t : platformTemplates) {
        if (!t) continue;
        const Classified* known = nullptr;
        // Entries are matched by prefab pointer, not list position, so reordering
        // platformTemplates keeps them valid. Each entry shares ownership of its prefab, so the
        // address cannot be reused by another one while it is cached.
        for (const auto& c : classes_)
            if (c.prefab == t) known = &c;
        if (!known) {
            const engine::TypeInfo* info = TemplateClassOf<Platform>(*t);
            // A template without a Platform is stored as void, which equals no platform class, so
            // it is passed over without being probed again.
            classes_.push_back({t, info ? info->type : std::type_index(typeid(void))});
            // Taken after push_back, since growing the vector may move its elements.
            known = &classes_.back();
        }
        if (known->type == std::type_index(type)) return t.get();
    }
    return nullptr;
}

Platform& PlatformManager::CreatePlatform(const std::type_info& type, const glm::vec3& position,
                                          const glm::vec3& rotation, engine::Transform* parent) {
    const engine::Prefab* found = FindTemplate(type);
    if (!found)
        throw std::invalid_argument(
            fmt::format("Requested platform type: {} could not found in the platforms.",
                        engine::RegisteredTypeName(type)));
    return CreatePlatform(found, position, rotation, parent);
}

// The other overloads end here. The order is instantiate, check, Init, announce; the returned
// reference is to a component owned by its game object, not by the caller.
Platform& PlatformManager::CreatePlatform(const engine::Prefab* platformTemplate,
                                          const glm::vec3& position, const glm::vec3& rotation,
                                          engine::Transform* parent) {
    if (!platformTemplate) throw std::invalid_argument("Given platform prefab is null.");
    engine::GameObject& go = engine::Instantiate(
        *platformTemplate, position, engine::Transform::FromEuler(rotation), parent);
    Platform* made = go.GetComponent<Platform>();
    if (!made) {
        // The instance already exists in the scene at this point, so it is removed before
        // throwing.
        engine::Scene::Current().DestroyImmediate(&go);
        throw std::invalid_argument(
            fmt::format("PlatformManager.CreatePlatform: template \"{}\" has no Platform component",
                        platformTemplate->name));
    }
    // Init comes before the event so that listeners receive a platform whose renderer list is
    // filled and can re-skin it at once.
    made->Init();
    OnPlatformCreated.Invoke(made);
    return *made;
}

void PlatformManager::DestroyPlatform(Platform& platform, float) {
    // Listeners are told first, while the platform and its game object can still be used.
    OnPlatformDestroyed.Invoke(&platform);
    engine::Destroy(&platform.gameObject());
}

void PlatformManager::OnLevelLoaded(BaseLevel* level) {
    // A null level still gets a platform, only without a parent.
    BuildLevelPlatforms(level ? &level->transform() : nullptr);
}

void PlatformManager::BuildLevelPlatforms(engine::Transform* levelRoot) {
    // This drops the references without destroying the platforms. Clearing before the attempt
    // means a failed build leaves an empty list instead of the previous level's entries.
    currentPlatforms.clear();
    try {
        Platform& made = CreatePlatform<StraightPlatform>({0, 0, 0}, {0, 0, 0}, levelRoot);
        currentPlatforms.emplace_back(&made);
    } catch (const std::exception& e) {
        engine::Debug::LogError(
            fmt::format("platforms: {}; this level gets no generated platform", e.what()));
    }
}

}  // namespace Zanfor::PlatformSystem
