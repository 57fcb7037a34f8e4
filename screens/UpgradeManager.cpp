/*
 * Sets up the upgrade buttons during start-up and carries out the purchases they ask for. Both
 * purchases run the same course: balance test, change to the shared PlayerStats record, click
 * feedback, spend. The record belongs to GameManager and the money to CurrencyManager, so this
 * class keeps no progress of its own.
 */
#include "screens/UpgradeManager.h"

#include <fmt/format.h>

#include <string>

#include "core/GameManager.h"
#include "core/StartupHooks.h"
#include "economy/CurrencyManager.h"
#include "engine/app/Debug.h"
#include "engine/app/Int32.h"
#include "engine/scene/SceneManager.h"
#include "run/Piece.h"
#include "run/PlayerController.h"
#include "screens/AuthoredReferences.h"
#include "services/AudioManager.h"
#include "services/FeedBackManager.h"

MAKIRUN_COMPONENT(Zanfor::UpgradeManager, "UpgradeManager")
// Only an upgrade manager the scene holds takes part in the start-up.
MAKIRUN_STARTUP_STEP(Zanfor::StartupHooks::Step::Upgrades, [] {
    if (auto* upgrades = engine::FindObjectOfType<Zanfor::UpgradeManager>()) upgrades->Init();
})

namespace Zanfor {

namespace {

std::string UpgradeSceneFile(const engine::GameObject& go) {
    for (const auto& s : engine::SceneManager::Instance().LoadedScenes())
        if (s.handle == go.SceneHandle()) return "scenes/" + s.name + ".json";
    return "scene";
}

void PurchaseFeedback() {
    if (AudioManager* audio = AudioManager::Instance.Get())
        audio->PlayAudio(AudioItemType::ButtonEnter);
    FeedBackManager::Instance().FeedHaptic(HapticType::ImpactLight);
}

}  // namespace

void UpgradeManager::Init() {
    for (size_t i = 0; i < _upgradeButtons.size(); ++i) {
        UpgradeButton* button = _upgradeButtons[i].Get();
        if (!button) {
            engine::Debug::LogError(fmt::format(
                "screens: {}: {}: UpgradeManager._upgradeButtons[{}]: not set; that upgrade "
                "cannot be bought",
                UpgradeSceneFile(gameObject()), gameObject().Path(), i));
            continue;
        }
        std::vector<std::string> faults;
        AuthoredReferences::Check(button->gameObject(), UpgradeSceneFile(button->gameObject()),
                                  faults);
        // Faults are logged and nothing more; the button still gets its Init call below.
        for (const auto& f : faults) engine::Debug::LogError("screens: " + f);
        button->Init();
    }
}

void UpgradeManager::IncomeUpgrade(int32_t cost) {
    CurrencyManager& currency = CurrencyManager::Instance();
    PlayerStats* stats = GameManager::Instance().Stats.get();
    // Both tests come before any change, so a refused purchase leaves record and money as they
    // were. Without a stats record there is nothing to raise, and no money is taken.
    if (!stats || !currency.HasEnoughBalance(cost)) return;
    stats->SushiValue = engine::SatAdd(stats->SushiValue, 1);
    // Pieces use this static copy, not the record, so it has to follow each change or they would
    // keep the value from before the purchase.
    Piece::SushiValue = stats->SushiValue;
    PurchaseFeedback();
    currency.Spend(cost);
}

void UpgradeManager::SushiUpgrade(int32_t cost) {
    CurrencyManager& currency = CurrencyManager::Instance();
    PlayerStats* stats = GameManager::Instance().Stats.get();
    if (!stats || !currency.HasEnoughBalance(cost)) return;
    // With no runner in the scene only the stored start size grows, and the purchase still counts.
    if (PlayerController* runner = PlayerController::Instance.Get()) runner->IncreasePlayerSize();
    // 0.25 has an exact float form, so four purchases raise a size of 1.0 to exactly 2.0.
    stats->PlayerStartSize += 0.25f;
    PurchaseFeedback();
    currency.Spend(cost);
}

}  // namespace Zanfor
