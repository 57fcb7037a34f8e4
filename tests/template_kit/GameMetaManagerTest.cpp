/*
 * Checks a component that turns levels into damage, health, speed and costs, decides which modes
 * are unlocked, and announces level changes through events. The formulas are compared with a table
 * of literal results, then pushed past the integer range. The event test attaches listeners first
 * and then calls the setters, because it checks both what is announced and what is already stored
 * at that moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "template_kit/meta/GameMetaManager.h"
#include "tests/support/EngineTest.h"

using Zanfor::GameMetaManager;

namespace {

class GameMetaManagerTest : public test::EngineTest {
protected:
    // Each call makes a new object with its own component, so a test that changes state or listens
    // to events has to keep the returned reference.
    GameMetaManager& Meta() {
        return engine::CreateGameObject("Meta").AddComponent<GameMetaManager>();
    }
};

// Each row worked out by hand from the formulas: n + ⌊n/10⌋, ⌊n/15⌋ + 5, 4 below level 3
// then ⌊n/5⌋ + 3, (n + ⌊n/5⌋)·50, ⌊2^(n-1)⌋·50, (n + ⌊n/5⌋)·75, n²·100.
struct MetaRow {
    int level;
    float heroDamage, zombieHealth, zombieSpeed;
    int coins;
    float rangerDamage;
    int rangerUpgrade, rangerHire, heroRangerUpgrade, spike;
};

TEST_F(GameMetaManagerTest, FormulasMatchTheHandWorkedTable) {
    // Hero damage is n + 1 and ranger damage is n itself. Level 15 traced: health 15 + 1 = 16,
    // speed 1 + 5 = 6, coins 3 + 3 = 6, upgrade 18·50 = 900, hire 2^14·50 = 819200, hero upgrade
    // 18·75 = 1350, spike 225·100 = 22500. The rows sit on both sides of the rounding steps, such
    // as 9 and 10 or 14 and 15; coins dip from 4 to 3 at level 3.
    const MetaRow rows[] = {
        // n  hero  health speed coins ranger upgrade hire      heroUpg spike
        {0, 1, 0, 5, 4, 0, 0, 0, 0, 0},
        {1, 2, 1, 5, 4, 1, 50, 50, 75, 100},
        {2, 3, 2, 5, 4, 2, 100, 100, 150, 400},
        {3, 4, 3, 5, 3, 3, 150, 200, 225, 900},
        {4, 5, 4, 5, 3, 4, 200, 400, 300, 1600},
        {5, 6, 5, 5, 4, 5, 300, 800, 450, 2500},
        {9, 10, 9, 5, 4, 9, 500, 12800, 750, 8100},
        {10, 11, 11, 5, 5, 10, 600, 25600, 900, 10000},
        {11, 12, 12, 5, 5, 11, 650, 51200, 975, 12100},
        {14, 15, 15, 5, 5, 14, 800, 409600, 1200, 19600},
        {15, 16, 16, 6, 6, 15, 900, 819200, 1350, 22500},
        {25, 26, 27, 6, 8, 25, 1500, 838860800, 2250, 62500},
        {26, 27, 28, 6, 8, 26, 1550, 1677721600, 2325, 67600},
        {30, 31, 33, 7, 9, 30, 1800, INT_MAX, 2700, 90000},
    };
    GameMetaManager& meta = Meta();
    for (const MetaRow& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        EXPECT_EQ(meta.GetHeroDamage(r.level), r.heroDamage);
        EXPECT_EQ(meta.GetZombieHealth(r.level), r.zombieHealth);
        EXPECT_EQ(meta.GetZombieSpeed(r.level), r.zombieSpeed);
        EXPECT_EQ(meta.GetZombieCoinAmount(r.level), r.coins);
        EXPECT_EQ(meta.GetRangerDamage(r.level), r.rangerDamage);
        EXPECT_EQ(meta.GetRangerUpgradeCost(r.level), r.rangerUpgrade);
        EXPECT_EQ(meta.GetRangerHireCost(r.level), r.rangerHire);
        EXPECT_EQ(meta.GetHeroRangerUpgradeCost(r.level), r.heroRangerUpgrade);
        EXPECT_EQ(meta.GetSpikeCost(r.level), r.spike);
    }
}

TEST_F(GameMetaManagerTest, CostsTooLargeForThirtyTwoBitsStayAtTheLargestCost) {
    GameMetaManager& meta = Meta();
    // 2^26 · 50 is the first hire cost past 2^31 - 1; 5000² · 100 is 2.5 billion.
    EXPECT_EQ(meta.GetRangerHireCost(27), INT_MAX);
    // 2^199 does not fit a 64-bit integer either, so the cap cannot depend on wider integer
    // arithmetic alone.
    EXPECT_EQ(meta.GetRangerHireCost(200), INT_MAX);
    EXPECT_EQ(meta.GetSpikeCost(5000), INT_MAX);
    // Here n + ⌊n/5⌋ already exceeds 32 bits before the multiplication by 50, so the sum needs the
    // wider range too.
    EXPECT_EQ(meta.GetRangerUpgradeCost(INT_MAX), INT_MAX);
    // Below level 1 the power is a fraction, rounded down to nothing.
    EXPECT_EQ(meta.GetRangerHireCost(-3), 0);
}

TEST_F(GameMetaManagerTest, HireCostLogsItsLevel) {
    Meta().GetRangerHireCost(11);
    EXPECT_NE(std::find(log.begin(), log.end(), "***************11"), log.end());
}

TEST_F(GameMetaManagerTest, UnlocksFollowTheThresholds) {
    GameMetaManager& meta = Meta();
    EXPECT_EQ(meta.CrewModeUnlockLevel(), 4);
    EXPECT_EQ(meta.HeroUpgradeUnlockLevel(), 2);
    EXPECT_EQ(meta.TrapMapUnlockLevel(), 7);
    // Each threshold is tested one level below and exactly on it: reaching the level is enough to
    // unlock.
    EXPECT_FALSE(meta.IsCrewModeUnlocked(3));
    EXPECT_TRUE(meta.IsCrewModeUnlocked(4));
    EXPECT_FALSE(meta.IsHeroUpgradeUnlocked(1));
    EXPECT_TRUE(meta.IsHeroUpgradeUnlocked(2));
    EXPECT_FALSE(meta.IsMapModeUnlocked(6));
    EXPECT_TRUE(meta.IsMapModeUnlocked(7));
    meta.crewModeUnlockLevel = 10;  // an authored threshold moves the unlock
    // Level 9 would pass the default threshold of 4, so this shows that the field is read at the
    // time of the call.
    EXPECT_FALSE(meta.IsCrewModeUnlocked(9));
}

TEST_F(GameMetaManagerTest, SettersStoreThenAnnounceAndZombieLevelOnlyStores) {
    GameMetaManager& meta = Meta();
    // Setter and getter share one name as overloads; the member pointer types in this struct
    // select the right one for each row.
    struct Setter {
        const char* name;
        void (GameMetaManager::*set)(int32_t);
        int32_t (GameMetaManager::*get)() const;
        engine::Event<int32_t> GameMetaManager::*event;
    };
    const Setter setters[] = {
        {"CrewLevel", &GameMetaManager::CrewLevel, &GameMetaManager::CrewLevel,
         &GameMetaManager::CrewLevelChanged},
        {"HeroLevel", &GameMetaManager::HeroLevel, &GameMetaManager::HeroLevel,
         &GameMetaManager::HeroLevelChanged},
        {"SpikeLevel", &GameMetaManager::SpikeLevel, &GameMetaManager::SpikeLevel,
         &GameMetaManager::SpikeLevelChanged},
        {"RangerCount", &GameMetaManager::RangerCount, &GameMetaManager::RangerCount,
         &GameMetaManager::RangerCountChanged},
    };
    std::vector<std::string> heard;
    // Each listener captures its own copy of the table row, while the list and the component are
    // captured by reference and outlive the setter calls below.
    for (const Setter& s : setters)
        (meta.*s.event).Add([&heard, &meta, s](int32_t v) {
            // The new value is already stored when the listener runs.
            heard.push_back(std::string(s.name) + "=" + std::to_string(v) + "/" +
                            std::to_string((meta.*s.get)()));
        });
    // In "CrewLevel=6/6" the first 6 is the announced value and the second is what the getter
    // returns inside the listener. Announcing before storing would show the old value after the
    // slash.
    for (const Setter& s : setters) (meta.*s.set)(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"CrewLevel=6/6", "HeroLevel=6/6", "SpikeLevel=6/6",
                                               "RangerCount=6/6"}));
    meta.ZombieLevel(9);
    EXPECT_EQ(meta.ZombieLevel(), 9);
    EXPECT_EQ(heard.size(), 4u);

    int loaded = 0;
    meta.MetaLoaded.Add([&] { ++loaded; });
    meta.OnMetaLoaded();
    // Both handlers raise the same event, and this one does so even with a null argument, hence a
    // count of 2.
    meta.OnStatsLoaded(nullptr);
    EXPECT_EQ(loaded, 2);
}

}  // namespace
