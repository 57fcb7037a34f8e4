// CurrencyManager: the one money balance. It changes only through Gain and Spend; every change
// is announced on BalanceChanged and then written to the save file.
#pragma once

#include <cstdint>
#include <memory>

#include "core/IManager.h"
#include "core/PlayerStats.h"
#include "economy/CurrencyType.h"
#include "engine/events/Event.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Sprite.h"

namespace Zanfor {

class CurrencyManager : public Singleton<CurrencyManager>, public IManager {
public:
    int32_t balance = 0;
    std::shared_ptr<engine::Sprite> moneyIconSprite, goldIconSprite, diamondIconSprite;
    engine::Event<int32_t> BalanceChanged;

    int32_t Balance() const { return balance; }

    void Init() override;
    void EndInit() override {}
    void OnStatsLoaded(std::shared_ptr<PlayerStats> stats);
    bool HasEnoughBalance(int32_t amount) const { return balance >= amount; }
    void Gain(int32_t gainedAmount);
    void Spend(int32_t spentAmount);
    std::shared_ptr<engine::Sprite> GetCurrencyIcon(Shop::CurrencyType currencyType) const;

    static void Describe(engine::TypeBuilder<CurrencyManager>& t) {
        t.Field("balance", &CurrencyManager::balance)
            .Field("moneyIconSprite", &CurrencyManager::moneyIconSprite);
        t.Field("goldIconSprite", &CurrencyManager::goldIconSprite)
            .Field("diamondIconSprite", &CurrencyManager::diamondIconSprite);
    }
};

}  // namespace Zanfor
