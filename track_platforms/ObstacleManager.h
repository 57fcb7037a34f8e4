// ObstacleManager: scatters obstacles along each straight platform between its start and end
// markers, when both it and the platform manager are on.
//
// From the start marker plus `offsetFromStartPosition` to the end marker minus
// `offsetFromEndPosition`, one obstacle every random gap in [minimum, maximum] along z, at a
// random sideways offset from the platform's x, standing at height 0.5. A random template is
// drawn for each, and the first template of that template's exact class is the one built, so
// several templates of one class all build as the first of them.
//
// The obstacles live under an "Obstacles" object on the platform and go with it. A generator
// that cannot work (no templates, a platform without its markers, a gap that would never move
// forward) says so once in the log and leaves the platform bare.
#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/IManager.h"
#include "engine/content/Prefab.h"
#include "engine/events/Event.h"
#include "engine/scene/Singleton.h"
#include "track_platforms/Obstacle.h"
#include "track_platforms/Platform.h"

namespace Zanfor::PlatformSystem {

class ObstacleManager : public Singleton<ObstacleManager>, public IManager {
public:
    bool isActive = false;
    std::vector<std::shared_ptr<engine::Prefab>> obstacleTemplates;
    float minimumDistanceBetweenObstacles = 0.0f;
    float maximumDistanceBetweenObstacles = 0.0f;
    float offsetFromStartPosition = 0.0f;
    float offsetFromEndPosition = 0.0f;
    float minimumOffsetFromCenter = 0.0f;
    float maximumOffsetFromCenter = 0.0f;
    std::vector<engine::Ref<Obstacle>> currentObstacles;
    engine::Event<Obstacle*> OnObstacleCreated;
    engine::Event<Obstacle*> OnObstacleDestroyed;

    bool IsActive() const { return isActive; }
    const std::vector<engine::Ref<Obstacle>>& CurrentObstacles() const {
        return currentObstacles;
    }

    void Init() override;
    void EndInit() override {}
    void OnPlatformCreated(Platform* platform);

    template <class T>
    Obstacle& CreateObstacle(const glm::vec3& position, const glm::vec3& rotation,
                             engine::Transform* parent) {
        return CreateObstacle(typeid(T), position, rotation, parent);
    }
    Obstacle& CreateObstacle(const std::type_info& type, const glm::vec3& position,
                             const glm::vec3& rotation, engine::Transform* parent);
    Obstacle& CreateObstacle(const engine::Prefab* obstacleTemplate, const glm::vec3& position,
                             const glm::vec3& rotation, engine::Transform* parent);
    void DestroyObstacle(Obstacle& obstacle);
    void GenerateObstacles(Platform& platform);

    static void Describe(engine::TypeBuilder<ObstacleManager>& t);

private:
    std::type_index ClassOf(const std::shared_ptr<engine::Prefab>& t);
    struct Classified {
        std::shared_ptr<engine::Prefab> prefab;
        std::type_index type;
    };
    std::vector<Classified> classes_;
};

}  // namespace Zanfor::PlatformSystem
