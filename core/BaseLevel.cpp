#include "core/BaseLevel.h"

#include "platform/scene/Scene.h"

MAKIRUN_COMPONENT(Zanfor::BaseLevel, "BaseLevel")
MAKIRUN_COMPONENT(Zanfor::LevelController, "LevelController")
MAKIRUN_COMPONENT(Zanfor::Level, "Level")

namespace Zanfor {

platform::Event<LevelEndStatus, int32_t>& BaseLevel::OnLevelEnd() {
    static platform::Event<LevelEndStatus, int32_t> event;
    return event;
}

void BaseLevel::Build() {
    if (auto* parent = LevelParent.Get()) parent->gameObject().SetActive(true);
}

void BaseLevel::Activate() {
    IsActive = true;
    if (auto* runner = playerController.Get()) runner->StartMoving();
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
    GainedBalance += amount;
    GainedBalanceChanged.Invoke(GainedBalance);
}

void BaseLevel::LoseBalanceInLevel(int32_t amount) {
    GainedBalance -= amount;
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
