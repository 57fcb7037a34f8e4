#include "core/BaseLevel.h"

#include "core/GameHooks.h"
#include "platform/app/Int32.h"
#include "platform/scene/Scene.h"
#include "platform/time/Engine.h"

namespace Zanfor {

namespace {
// Listeners of the shared level-end event belong to the managers of one run.
[[maybe_unused]] const bool g_levelEndResetHooked =
    (platform::Engine::AddResetHook(+[] { BaseLevel::OnLevelEnd().Clear(); }), true);
}  // namespace

platform::Event<LevelEndStatus, int32_t>& BaseLevel::OnLevelEnd() {
    static platform::Event<LevelEndStatus, int32_t> event;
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
    platform::Destroy(gameObject());
}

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
    GainedBalance = platform::SatAdd(GainedBalance, amount);
    GainedBalanceChanged.Invoke(GainedBalance);
}

void BaseLevel::LoseBalanceInLevel(int32_t amount) {
    GainedBalance = platform::SatSub(GainedBalance, amount);
    GainedBalanceChanged.Invoke(GainedBalance);
}

void Level::Build() {
    BaseLevel::Build();
    if (auto* parent = LevelParent.Get()) parent->gameObject().SetActive(false);
}

void Level::Activate() {
    BaseLevel::Activate();
    if (auto* parent = LevelParent.Get()) parent->gameObject().SetActive(true);
}

}  // namespace Zanfor
