// EnvironmentGenerator: scenery around each platform the platform manager creates, when on.
//
// A straight platform gets either a 10 by 10 grid 50 units to the world's left (`Area`: row and
// column steps drawn per object, so the grid is loose) or two rows along both sides (`Surrounding`:
// from 0 to the platform's length inclusive, one object per random step, each at a random
// sideways distance and height). A spline platform gets two rows along its curve, sampled by
// percent and never at its very end. Any other kind of platform gets none.
//
// Only one set of scenery exists: each generation destroys the previous root ("Environment")
// first. Draws from the shared random generator happen in a fixed order per object, so a seeded
// run places the same scenery every time. A generator that cannot work (no templates, a step
// that never moves on) logs once and places nothing.
#pragma once

#include <memory>
#include <vector>

#include "core/IManager.h"
#include "engine/content/Prefab.h"
#include "engine/events/Event.h"
#include "engine/scene/Singleton.h"
#include "track_platforms/GenerationType.h"
#include "track_platforms/Platform.h"

namespace Zanfor::PlatformSystem {

class StraightPlatform;
class SplinePlatform;

class EnvironmentGenerator : public Singleton<EnvironmentGenerator>, public IManager {
public:
    bool isActive = false;
    std::vector<std::shared_ptr<engine::Prefab>> environmentObjects;
    GenerationType generationType = GenerationType::Area;
    float minimumYPosition = 0.0f;
    float maximumYPosition = 0.0f;
    float minimumDistanceBetweenObjects = 1.0f;
    float maximumDistanceBetweenObjects = 1.0f;
    float minimumOffsetFromPlatform = 0.0f;
    float maximumOffsetFromPlatform = 0.0f;
    engine::Ref<engine::Transform> parent;
    engine::Event<> OnEnvironmentCreated;

    bool IsActive() const { return isActive; }
    const std::vector<std::shared_ptr<engine::Prefab>>& EnvironmentObjects() const {
        return environmentObjects;
    }

    void Init() override;
    void EndInit() override {}
    void OnPlatformCreated(Platform* platform);

    void GenerateEnvironmentOnArea(float rowCount, float columnCount, const glm::vec3& position);
    void GenerateEnvironmentOnPlatform(Platform& platform);
    void GenerateEnvironmentOnSpline(SplinePlatform& platform);

    static void Describe(engine::TypeBuilder<EnvironmentGenerator>& t);

private:
    bool CanGenerate() const;
    engine::Transform& NewRoot();
    engine::GameObject* Place(int index, engine::Transform& under);
};

}  // namespace Zanfor::PlatformSystem
