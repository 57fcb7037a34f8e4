// GameMetaManager: meta-progression values for a defence-style mode (crew, hero, zombies,
// rangers, spike traps, map modes), kept for games built from the kit. The sushi run never calls
// it; a scene that wants it places the component and reads it through Instance().
//
// It holds five levels or counts (four of them announce a change), three unlock thresholds and
// closed-form formulas per level. The float coefficients are authored tuning that the formulas
// do not read yet; they are kept so that a mode can tune against them without a content change.
//
// Divisions are done in float and rounded down, as the mode was balanced with. Costs are
// integers: one that would not fit 32 bits stays at the largest cost instead of wrapping to a
// negative price.
#pragma once

#include <cstdint>
#include <memory>

#include "core/IManager.h"
#include "core/PlayerStats.h"
#include "engine/events/Event.h"
#include "engine/scene/Singleton.h"

namespace Zanfor {

class GameMetaManager : public Singleton<GameMetaManager>, public IManager {
public:
    int32_t crewLevel = 1;
    int32_t zombieLevel = 1;
    int32_t heroLevel = 1;
    int32_t spikeLevel = 1;
    int32_t rangerCount = 1;
    int32_t trapMapUnlockLevel = 7;
    int32_t heroUpgradeUnlockLevel = 2;
    int32_t crewModeUnlockLevel = 4;

    engine::Event<int32_t> CrewLevelChanged, HeroLevelChanged, SpikeLevelChanged,
        RangerCountChanged;
    engine::Event<> MetaLoaded;

    float ZombieBaseHealth = 20.0f;
    float ZombieHealthCoeff = 1.6f;
    float RangerBaseDamage = 35.0f;
    float RangerDamageCoeff = 1.3f;
    float HeroBaseDamage = 50.0f;
    float HeroDamageCoeff = 1.5f;
    float RangerUpgradeBaseCost = 50.0f;
    float RangerUpgradeCoeff = 1.3f;

    void Init() override {}
    void EndInit() override {}

    int32_t TrapMapUnlockLevel() const { return trapMapUnlockLevel; }
    int32_t HeroUpgradeUnlockLevel() const { return heroUpgradeUnlockLevel; }
    int32_t CrewModeUnlockLevel() const { return crewModeUnlockLevel; }

    int32_t CrewLevel() const { return crewLevel; }
    void CrewLevel(int32_t value);
    int32_t HeroLevel() const { return heroLevel; }
    void HeroLevel(int32_t value);
    int32_t SpikeLevel() const { return spikeLevel; }
    void SpikeLevel(int32_t value);
    int32_t RangerCount() const { return rangerCount; }
    void RangerCount(int32_t value);
    int32_t ZombieLevel() const { return zombieLevel; }
    void ZombieLevel(int32_t value) { zombieLevel = value; }

    float GetHeroDamage(int32_t level) const;
    float GetZombieHealth(int32_t level) const;
    float GetZombieSpeed(int32_t level) const;
    int32_t GetZombieCoinAmount(int32_t level) const;
    float GetRangerDamage(int32_t level) const;
    int32_t GetRangerUpgradeCost(int32_t level) const;
    int32_t GetRangerHireCost(int32_t level) const;
    int32_t GetHeroRangerUpgradeCost(int32_t level) const;
    int32_t GetSpikeCost(int32_t level) const;
    bool IsCrewModeUnlocked(int32_t level) const { return level >= crewModeUnlockLevel; }
    bool IsHeroUpgradeUnlocked(int32_t level) const { return level >= heroUpgradeUnlockLevel; }
    bool IsMapModeUnlocked(int32_t level) const { return level >= trapMapUnlockLevel; }

    void OnStatsLoaded(std::shared_ptr<PlayerStats> stats);
    void OnMetaLoaded();

    static void Describe(engine::TypeBuilder<GameMetaManager>& t);
};

}  // namespace Zanfor
