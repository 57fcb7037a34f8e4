// BaseLevel: one level instance and the references the run needs. Level templates are authored
// prefabs; the level manager instantiates a fresh copy for every main menu.
//
// The core holds the run's parts only by handle: the run room knows their types, so it registers
// the level components (their fields resolve to its components) and sets the runner off when a
// level goes live (GameHooks::LevelActivated).
#pragma once

#include <cstdint>

#include "core/LevelEndStatus.h"
#include "engine/content/TypeRegistry.h"
#include "engine/events/Event.h"
#include "engine/scene/GameObject.h"

namespace Zanfor {

class PlayerController;
class SushiController;
class Slicer;
class LevelEndController;
class RestaurantController;

class BaseLevel : public engine::Component {
public:
    bool IsActive = false;
    int32_t LevelId = 0;
    engine::Ref<engine::Transform> LevelParent;
    int32_t GainedBalance = 0;
    engine::Ref<PlayerController> playerController;
    engine::Ref<SushiController> sushiController;
    engine::Ref<Slicer> slicer;
    engine::Ref<LevelEndController> levelEndController;
    engine::Ref<RestaurantController> restaurantController;
    engine::Ref<engine::GameObject> snakeCam, stackCam, sliceCam, restaurantCam, levelEndCam,
        highScoreCam;

    // One event shared by every level: (status, level number).
    static engine::Event<LevelEndStatus, int32_t>& OnLevelEnd();
    engine::Event<int32_t> GainedBalanceChanged;

    virtual void Build();
    virtual void Activate();
    virtual void UnLoad();
    virtual void LevelEndComplete() {}
    virtual void LevelEndFail() {}
    // False for a level type that ends by a rule of its own, with no runner, chain or level end.
    virtual bool PlaysTheRun() const { return true; }

    void LevelEnd(LevelEndStatus status);
    void UpdateBalance(int32_t amount);
    void GainBalanceInLevel(int32_t amount);
    void LoseBalanceInLevel(int32_t amount);

    template <class T>
    static void Describe(engine::TypeBuilder<T>& t) {
        t.Field("IsActive", &BaseLevel::IsActive).Field("LevelId", &BaseLevel::LevelId);
        t.Field("LevelParent", &BaseLevel::LevelParent)
            .Field("GainedBalance", &BaseLevel::GainedBalance);
        t.Field("playerController", &BaseLevel::playerController)
            .Field("sushiController", &BaseLevel::sushiController);
        t.Field("slicer", &BaseLevel::slicer)
            .Field("levelEndController", &BaseLevel::levelEndController);
        t.Field("restaurantController", &BaseLevel::restaurantController);
        t.Field("snakeCam", &BaseLevel::snakeCam).Field("stackCam", &BaseLevel::stackCam);
        t.Field("sliceCam", &BaseLevel::sliceCam).Field("restaurantCam", &BaseLevel::restaurantCam);
        t.Field("levelEndCam", &BaseLevel::levelEndCam)
            .Field("highScoreCam", &BaseLevel::highScoreCam);
    }
};

// The game's levels.
class LevelController : public BaseLevel {
public:
    static void Describe(engine::TypeBuilder<LevelController>& t);
};

// A level whose content stays hidden in the menu and appears when play starts.
class Level : public BaseLevel {
public:
    void Build() override;
    void Activate() override;
    static void Describe(engine::TypeBuilder<Level>& t);
};

}  // namespace Zanfor
