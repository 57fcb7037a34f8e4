/*
 * Holds the player's balance and tells listeners when it changes. The start-up step calls Init,
 * which subscribes to the loaded stats; these then set the balance. Gain and Spend change it,
 * raise BalanceChanged and request a save, during which the hook copies the balance into the
 * record.
 */
#include "economy/CurrencyManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/GameHooks.h"
#include "core/GameManager.h"
#include "core/SaveLoadManager.h"
#include "core/SaveRecord.h"
#include "core/StartupHooks.h"
#include "engine/app/Int32.h"

MAKIRUN_COMPONENT(Zanfor::CurrencyManager, "CurrencyManager")
// Only a currency manager the scene holds takes part in the start-up.
MAKIRUN_STARTUP_STEP(Zanfor::StartupHooks::Step::Currency, [] {
    if (auto* currency = engine::FindObjectOfType<Zanfor::CurrencyManager>()) currency->Init();
})
MAKIRUN_GAME_HOOK(SaveBalance,
                  [](Zanfor::Save& s) { s.Balance = Zanfor::CurrencyManager::Instance().balance; })

namespace Zanfor {

void CurrencyManager::Init() {
    // Must run before StatsLoaded is raised, or the stored balance is missed.
    GameManager::Instance().StatsLoaded.Add(this, &CurrencyManager::OnStatsLoaded);
}

void CurrencyManager::OnStatsLoaded(std::shared_ptr<PlayerStats> stats) {
    balance = stats->Balance;
    BalanceChanged.Invoke(balance);
}

void CurrencyManager::Gain(int32_t gainedAmount) {
    // Saturates instead of wrapping: at 2147483647, gaining 1 changes nothing. The balance is
    // updated before Save because the save hook reads it.
    balance = engine::SatAdd(balance, gainedAmount);
    BalanceChanged.Invoke(balance);
    SaveLoadManager::Save();
}

void CurrencyManager::Spend(int32_t spentAmount) {
    balance = engine::SatSub(balance, spentAmount);
    BalanceChanged.Invoke(balance);
    SaveLoadManager::Save();
}

std::shared_ptr<engine::Sprite> CurrencyManager::GetCurrencyIcon(
    Shop::CurrencyType currencyType) const {
    switch (currencyType) {
        case Shop::CurrencyType::Money:
            return moneyIconSprite;
        case Shop::CurrencyType::Gold:
            return goldIconSprite;
        case Shop::CurrencyType::Diamond:
            return diamondIconSprite;
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    throw std::out_of_range(
        fmt::format("GetCurrencyIcon: currency type {} is none of Money, Gold and Diamond",
                    static_cast<int>(currencyType)));
}

}  // namespace Zanfor
