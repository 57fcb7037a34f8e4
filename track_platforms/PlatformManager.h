// PlatformManager: the optional generator of track platforms, off unless `isActive`.
//
// When on, every level the level manager announces gets one straight platform at the level's
// origin, as a child of the level, so it goes when the level goes; the obstacle and scenery
// generators fill it from `OnPlatformCreated`. When off, nothing subscribes and the authored
// levels are all the track there is.
//
// Templates are prefabs; a template's class is the class of the Platform component on its root,
// and a request by class takes the first template of exactly that class (a subclass is another
// class). Asking for a class no template has, or for no template at all, is the caller's mistake
// and throws; the level hook instead logs it and leaves that level without platforms, since a
// missing template must not cost the player the level.
#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/BaseLevel.h"
#include "core/IManager.h"
#include "engine/content/Prefab.h"
#include "engine/events/Event.h"
#include "engine/scene/Singleton.h"
#include "track_platforms/Platform.h"
#include "track_platforms/StraightPlatform.h"

namespace Zanfor::PlatformSystem {

class PlatformManager : public Singleton<PlatformManager>, public IManager {
public:
    bool isActive = false;
    std::vector<std::shared_ptr<engine::Prefab>> platformTemplates;
    std::vector<engine::Ref<Platform>> currentPlatforms;
    engine::Event<Platform*> OnPlatformCreated;
    engine::Event<Platform*> OnPlatformDestroyed;

    bool IsActive() const { return isActive; }
    void SetIsActive(bool on) { isActive = on; }
    const std::vector<std::shared_ptr<engine::Prefab>>& PlatformTemplates() const {
        return platformTemplates;
    }
    const std::vector<engine::Ref<Platform>>& CurrentPlatforms() const {
        return currentPlatforms;
    }

    void Init() override;
    void EndInit() override {}

    template <class T>
    Platform& CreatePlatform(const glm::vec3& position, const glm::vec3& rotation,
                             engine::Transform* parent) {
        return CreatePlatform(typeid(T), position, rotation, parent);
    }
    Platform& CreatePlatform(const std::type_info& type, const glm::vec3& position,
                             const glm::vec3& rotation, engine::Transform* parent);
    Platform& CreatePlatform(const engine::Prefab* platformTemplate, const glm::vec3& position,
                             const glm::vec3& rotation, engine::Transform* parent);
    void DestroyPlatform(Platform& platform, float delay = 0.0f);

    void OnLevelLoaded(BaseLevel* level);
    // The level hook's work, for a level root of any kind (the demo scenes have no BaseLevel).
    void BuildLevelPlatforms(engine::Transform* levelRoot);

    static void Describe(engine::TypeBuilder<PlatformManager>& t);

private:
    const engine::Prefab* FindTemplate(const std::type_info& type);
    struct Classified {
        std::shared_ptr<engine::Prefab> prefab;
        std::type_index type;
    };
    std::vector<Classified> classes_;
};

}  // namespace Zanfor::PlatformSystem
