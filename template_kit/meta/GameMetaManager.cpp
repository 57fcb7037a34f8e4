/*
 * Keeps the progression state and works out damage, health, speed and prices from a level passed
 * in by the caller. The getters never read the stored levels, so a caller can ask about a level
 * that has not been reached. The setters with an event store first and then announce. Prices are
 * built in 64 bits and pass through MetaCost, which narrows them to 32.
 */
#include "template_kit/meta/GameMetaManager.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/app/Debug.h"

MAKIRUN_COMPONENT(Zanfor::GameMetaManager, "GameMetaManager")

namespace Zanfor {

namespace {

// Rounds towards minus infinity, unlike integer division: 7 / 5 gives 1, and -1 / 5 gives -1 where
// integer division would give 0.
int32_t MetaFloorDiv(int32_t level, float divisor) {
    return static_cast<int32_t>(std::floor(static_cast<float>(level) / divisor));
}

// A price worked out in 64 bits, held at the largest 32-bit cost rather than wrapped.
int32_t MetaCost(int64_t cost) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    if (cost > kMax) return static_cast<int32_t>(kMax);
    if (cost < kMin) return static_cast<int32_t>(kMin);
    return static_cast<int32_t>(cost);
}

}  // namespace

void GameMetaManager::Describe(engine::TypeBuilder<GameMetaManager>& t) {
    // The fields are bound to the members and not to the setters, so a write through them fires no
    // change event.
    t.Field("crewLevel", &GameMetaManager::crewLevel)
        .Field("zombieLevel", &GameMetaManager::zombieLevel)
        .Field("heroLevel", &GameMetaManager::heroLevel)
        .Field("spikeLevel", &GameMetaManager::spikeLevel)
        .Field("rangerCount", &GameMetaManager::rangerCount);
    t.Field("trapMapUnlockLevel", &GameMetaManager::trapMapUnlockLevel)
        .Field("heroUpgradeUnlockLevel", &GameMetaManager::heroUpgradeUnlockLevel)
        .Field("crewModeUnlockLevel", &GameMetaManager::crewModeUnlockLevel);
    t.Field("ZombieBaseHealth", &GameMetaManager::ZombieBaseHealth)
        .Field("ZombieHealthCoeff", &GameMetaManager::ZombieHealthCoeff)
        .Field("RangerBaseDamage", &GameMetaManager::RangerBaseDamage)
        .Field("RangerDamageCoeff", &GameMetaManager::RangerDamageCoeff)
        .Field("HeroBaseDamage", &GameMetaManager::HeroBaseDamage)
        .Field("HeroDamageCoeff", &GameMetaManager::HeroDamageCoeff)
        .Field("RangerUpgradeBaseCost", &GameMetaManager::RangerUpgradeBaseCost)
        .Field("RangerUpgradeCoeff", &GameMetaManager::RangerUpgradeCoeff);
}

void GameMetaManager::CrewLevel(int32_t value) {
    // Stored before the event, so a listener that calls CrewLevel() reads the new value. There is
    // no check for an equal value or a range: setting the same level again announces it again.
    crewLevel = value;
    CrewLevelChanged.Invoke(value);
}

void GameMetaManager::HeroLevel(int32_t value) {
    heroLevel = value;
    HeroLevelChanged.Invoke(value);
}

void GameMetaManager::SpikeLevel(int32_t value) {
    spikeLevel = value;
    SpikeLevelChanged.Invoke(value);
}

void GameMetaManager::RangerCount(int32_t value) {
    rangerCount = value;
    RangerCountChanged.Invoke(value);
}

float GameMetaManager::GetHeroDamage(int32_t level) const {
    return static_cast<float>(level) + 1.0f;
}

float GameMetaManager::GetZombieHealth(int32_t level) const {
    // One health per level plus one extra for every full ten: level 25 gives 25 + 2 = 27.
    return static_cast<float>(level) + static_cast<float>(MetaFloorDiv(level, 10.0f));
}

float GameMetaManager::GetZombieSpeed(int32_t level) const {
    // Starts at 5 and gains 1 every fifteen levels: level 14 gives 5, level 30 gives 7.
    return static_cast<float>(MetaFloorDiv(level, 15.0f)) + 5.0f;
}

int32_t GameMetaManager::GetZombieCoinAmount(int32_t level) const {
    // Levels below 3 pay a fixed 4; above that the step formula applies, so level 12 pays 2 + 3 =
    // 5.
    if (level < 3) return 4;
    return MetaFloorDiv(level, 5.0f) + 3;
}

float GameMetaManager::GetRangerDamage(int32_t level) const {
    return static_cast<float>(level);
}

int32_t GameMetaManager::GetRangerUpgradeCost(int32_t level) const {
    // Widening the level first makes the sum and the product 64-bit, so MetaCost sees the real
    // price. Level 12 costs (12 + 2) * 50 = 700.
    return MetaCost((int64_t{level} + MetaFloorDiv(level, 5.0f)) * 50);
}

int32_t GameMetaManager::GetRangerHireCost(int32_t level) const {
    engine::Debug::Log(fmt::format("***************{}", level));
    // The price doubles per level: level 1 gives 2^0 * 50 = 50, level 4 gives 8 * 50 = 400. The
    // floor matters below level 1, where the power is a fraction: level 0 gives 0.5, which becomes
    // 0.
    const double power = std::floor(std::pow(2.0, static_cast<double>(level) - 1.0));
    // 2^62 and more would not even fit the 64-bit product; such a cost is the largest anyway.
    if (power >= 4.0e18) return std::numeric_limits<int32_t>::max();
    return MetaCost(static_cast<int64_t>(power) * 50);
}

int32_t GameMetaManager::GetHeroRangerUpgradeCost(int32_t level) const {
    return MetaCost((int64_t{level} + MetaFloorDiv(level, 5.0f)) * 75);
}

int32_t GameMetaManager::GetSpikeCost(int32_t level) const {
    // The cast has to stand on the first factor, since level * level alone would overflow 32 bits
    // from 46341. Level 3 costs 900; level 4634 is the last below the cap, at 2,147,395,600.
    return MetaCost(int64_t{level} * level * 100);
}

void GameMetaManager::OnStatsLoaded(std::shared_ptr<PlayerStats>) {
    // The stats passed in are not read; their arrival alone is passed on, through the same event
    // as OnMetaLoaded.
    MetaLoaded.Invoke();
}

void GameMetaManager::OnMetaLoaded() {
    MetaLoaded.Invoke();
}

}  // namespace Zanfor
