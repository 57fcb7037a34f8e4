/*
 * Takes a level from Build through Activate to LevelEnd and keeps the balance gained in it,
 * raising GainedBalanceChanged with the new total after each change. The level-end event is static
 * and is cleared on engine reset, so listeners must subscribe again for the next run.
 */
#include "core/BaseLevel.h"

#include "core/GameHooks.h"
#include "engine/app/Int32.h"
#include "engine/scene/Scene.h"
#include "engine/time/Engine.h"

namespace Zanfor {

namespace {
// Listeners of the shared level-end event belong to the managers of one run.
[[maybe_unused]] const bool g_levelEndResetHooked =
    (engine::Engine::AddResetHook(+[] { BaseLevel::OnLevelEnd().Clear(); }), true);
}  // namespace

engine::Event<LevelEndStatus, int32_t>& BaseLevel::OnLevelEnd() {
    static engine::Event<LevelEndStatus, int32_t> event;
    return event;
}

void BaseLevel::Build() {
    if (auto* parent = LevelParent.Get()) parent->gameObject().SetActive(true);
}

void BaseLevel::Activate() {
    IsActive = true;
    GameHooks::LevelActivated()(*this);
}

void BaseLevel::UnLoad() {
    engine::Destroy(gameObject());
}

// The level is inactive before its own handler runs, and the shared event comes last, after that
// handler. A status other than Fail or Complete calls no handler but still raises the event.
void BaseLevel::LevelEnd(LevelEndStatus status) {
    IsActive = false;
    if (status == LevelEndStatus::Fail)
        LevelEndFail();
    else if (status == LevelEndStatus::Complete)
        LevelEndComplete();
    OnLevelEnd().Invoke(status, LevelId);
}

void BaseLevel::UpdateBalance(int32_t amount) {
    GainedBalance = amount;
    GainedBalanceChanged.Invoke(amount);
}

void BaseLevel::GainBalanceInLevel(int32_t amount) {
    GainedBalance = engine::SatAdd(GainedBalance, amount);
    GainedBalanceChanged.Invoke(GainedBalance);
}

void BaseLevel::LoseBalanceInLevel(int32_t amount) {
    GainedBalance = engine::SatSub(GainedBalance, amount);
    GainedBalanceChanged.Invoke(GainedBalance);
}

void Level::Build() {
    BaseLevel::Build();
    // Must follow the base call, which switches the parent on.
    if (auto* parent = LevelParent.Get()) parent->gameObject().SetActive(false);
}

void Level::Activate() {
    BaseLevel::Activate();
    if (auto* parent = LevelParent.Get()) parent->gameObject().SetActive(true);
}

}  // namespace Zanfor
