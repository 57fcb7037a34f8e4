// The level components belong to the core, but their fields name the run's parts: they are
// registered here, where those types are known, and this is where a live level sets its runner
// off.
#include "core/BaseLevel.h"
#include "core/GameHooks.h"
#include "run/LevelEndController.h"
#include "run/PlayerController.h"
#include "run/RestaurantController.h"
#include "run/Slicer.h"
#include "run/SushiController.h"

MAKIRUN_COMPONENT(Zanfor::BaseLevel, "BaseLevel")
MAKIRUN_COMPONENT(Zanfor::LevelController, "LevelController")
MAKIRUN_COMPONENT(Zanfor::Level, "Level")
namespace Zanfor {
void LevelController::Describe(engine::TypeBuilder<LevelController>& t) {
    BaseLevel::Describe(t);
}
void Level::Describe(engine::TypeBuilder<Level>& t) {
    BaseLevel::Describe(t);
}
}  // namespace Zanfor

MAKIRUN_GAME_HOOK(LevelActivated, [](Zanfor::BaseLevel& level) {
    if (auto* runner = level.playerController.Get()) runner->StartMoving();
})
