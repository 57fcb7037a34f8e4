/*
 * Drives the game's money managers directly and judges them by three witnesses: the values
 * listeners receive, the save file on disk and the log. Tests that need the scene boot it first.
 * Deleting the save file just before a call makes its later presence proof that this very call
 * wrote it. The cost-table tests boot nothing; they write remote-config.json, reset the SDK and
 * initialize again, so the order of file, reset and Initialize matters.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "core/GameManager.h"
#include "core/SaveLoadManager.h"
#include "economy/CurrencyManager.h"
#include "economy/GameData.h"
#include "economy/RemoteConfig.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/GameTest.h"

using namespace Zanfor;
namespace fs = std::filesystem;

namespace {

class EconomyTest : public test::GameTest {};

TEST_F(EconomyTest, BalanceChangesAnnounceThenSave) {
    Boot();
    CurrencyManager& cm = CurrencyManager::Instance();
    EXPECT_TRUE(cm.HasEnoughBalance(cm.balance));
    EXPECT_FALSE(cm.HasEnoughBalance(cm.balance + 1));
    std::vector<int> seen;
    bool savedBeforeListeners = true;
    // The listener deletes the file it has looked for, so each announcement is judged on its own.
    // Once a save comes too early the flag stays false, as &= cannot raise it again.
    cm.BalanceChanged.Add([&](int v) {
        seen.push_back(v);
        savedBeforeListeners &= !fs::exists(SaveFile());
        fs::remove(SaveFile());
    });
    fs::remove(SaveFile());
    cm.Gain(0);
    EXPECT_TRUE(fs::exists(SaveFile())) << "Gain(0) still saves";
    fs::remove(SaveFile());
    cm.Spend(150);  // no check of its own: the balance may go negative
    EXPECT_EQ(cm.balance, -50);
    // Gain(0) announces the unchanged 100, then 100 - 150 gives -50; the test relies on a new game
    // starting with 100.
    EXPECT_EQ(seen, (std::vector<int>{100, -50}));
    EXPECT_TRUE(savedBeforeListeners) << "listeners run before the save";

    fs::remove(SaveFile());
    // A copy of the live record, so 777 can reach the manager only through the argument of
    // OnStatsLoaded.
    auto stats = std::make_shared<PlayerStats>(*GameManager::Instance().Stats);
    stats->Balance = 777;
    cm.OnStatsLoaded(stats);
    EXPECT_EQ(seen.back(), 777);
    EXPECT_FALSE(fs::exists(SaveFile())) << "taking the balance from the record does not save";
}

TEST_F(EconomyTest, CurrencyIconForAnUnknownTypeNamesTheCallerAndTheValue) {
    Boot();
    CurrencyManager& cm = CurrencyManager::Instance();
    EXPECT_EQ(cm.GetCurrencyIcon(Shop::CurrencyType::Gold), cm.goldIconSprite);
    try {
        // The cast makes a value beyond the three named types, which must throw rather than fall
        // back to some icon.
        cm.GetCurrencyIcon(static_cast<Shop::CurrencyType>(3));
        FAIL() << "expected an out-of-range error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(),
                     "GetCurrencyIcon: currency type 3 is none of Money, Gold and Diamond");
    }
}

TEST_F(EconomyTest, ItemDataUnlocksTheFirstItemsAndSelectsFromPreferences) {
    // Must come before Boot, since the selection is read from the preferences as the game starts.
    engine::PlayerPrefs::SetInt("SelectedSushi", 4);
    Boot();
    GameData& data = GameData::Instance();
    EXPECT_EQ(data.selectedHand, 0);
    EXPECT_EQ(data.selectedSushi, 4);
    EXPECT_EQ((*data.unlockedHands)[0], 1);
    // A record whose first hand was cleared comes back with it set.
    (*data.unlockedHands)[0] = 0;
    SaveLoadManager::Save();
    // The saved record now holds a 0 for the first hand. The restart has to load it and set the
    // entry back to 1.
    Restart();
    EXPECT_EQ((*GameData::Instance().unlockedHands)[0], 1);

    GameData& again = GameData::Instance();
    int seenInListener = -1;
    bool fileWritten = false;
    fs::remove(SaveFile());
    // The order is the reverse of the balance's: save first, then announce. Both values are taken
    // inside the listener, because after SelectSushi returns either order would look the same.
    again.SushiChanged.Add([&] {
        seenInListener = again.selectedSushi;
        fileWritten = fs::exists(SaveFile());
    });
    again.SelectSushi(3);
    EXPECT_EQ(seenInListener, 3);
    EXPECT_TRUE(fileWritten) << "the save is written before the change is announced";
}

TEST_F(EconomyTest, RemoteCostTablesParseOrKeepTheDefaults) {
    std::vector<int32_t> t;
    // A space before a number is accepted, and -1 is the lowest cost a table may hold.
    EXPECT_TRUE(RemoteConfig::ParseTable("10,20, 30,-1,0", t));
    EXPECT_EQ(t, (std::vector<int32_t>{10, 20, 30, -1, 0}));
    // A cost below -1 would pay the player for buying: not a table either.
    for (const char* bad : {"", "10,,20", "10,abc", "99999999999", "1.5", "10,-5,0"}) {
        // The 7 is a marker: a failed parse must leave the caller's table alone, even when its
        // first parts were good, as the 10 in "10,,20" is.
        std::vector<int32_t> keep{7};
        EXPECT_FALSE(RemoteConfig::ParseTable(bad, keep)) << bad;
        EXPECT_EQ(keep, std::vector<int32_t>{7});
    }
    // Each bad table keeps its built-in costs with one warning naming its key; the good one is
    // taken.
    for (const char* bad : {"5,x", "200,-2,0"}) {
        SCOPED_TRACE(bad);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Initialize reads it.
        std::ofstream(dataDir / "remote-config.json")
            << fmt::format(R"({{"_SushiCosts": "5,6,7", "_IncomeCosts": "{}"}})", bad);
        TundrelSDK::RemoteConfig::Reset();
        // Both tables go back to the defaults each round, so the 5, 6, 7 checked below cannot be
        // left over from the round before.
        RemoteConfig::SushiUpgradeRequirements = RemoteConfig::IncomeUpgradeRequirements =
            RemoteConfig::DefaultTable();
        log.clear();
        RemoteConfig::Initialize();
        EXPECT_EQ(RemoteConfig::SushiUpgradeRequirements, (std::vector<int32_t>{5, 6, 7}));
        EXPECT_EQ(RemoteConfig::IncomeUpgradeRequirements, RemoteConfig::DefaultTable());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(fmt::format("_IncomeCosts = \"{}\"", bad)), std::string::npos)
            << log[0];
        EXPECT_NE(log[0].find("keeping the built-in costs"), std::string::npos) << log[0];
    }
}

// A table longer than the game was balanced for (a million steps once made every dump 21 MB)
// is cut to its first twenty, and the log says so; its parts past them are not even read.
TEST_F(EconomyTest, ARemoteCostTableHoldsAtMostTwentySteps) {
    std::string million;
    // Builds 999,999 costs of 100 and a last part that is no number. Parsing can succeed only if
    // that last part is never looked at.
    for (int i = 0; i < 1000000; ++i) million += i == 999999 ? "bad" : "100,";
    std::vector<int32_t> t;
    size_t left = 0;
    ASSERT_TRUE(RemoteConfig::ParseTable(million, t, nullptr, &left));
    EXPECT_EQ(t, std::vector<int32_t>(RemoteConfig::kMaxTableLength, 100));
    EXPECT_EQ(left, 1000000u - RemoteConfig::kMaxTableLength);
    // The same variables are used again on purpose: left still holds 999980 here, and a table that
    // fits must set it to 0.
    ASSERT_TRUE(RemoteConfig::ParseTable("1,2,3", t, nullptr, &left));
    EXPECT_EQ(left, 0u);

    std::ofstream(dataDir / "remote-config.json")
        << fmt::format(R"({{"_SushiCosts": "{}", "_IncomeCosts": "5,0"}})", million);
    TundrelSDK::RemoteConfig::Reset();
    log.clear();
    RemoteConfig::Initialize();
    EXPECT_EQ(RemoteConfig::SushiUpgradeRequirements.size(), RemoteConfig::kMaxTableLength);
    EXPECT_EQ(RemoteConfig::IncomeUpgradeRequirements, (std::vector<int32_t>{5, 0}));
    // One line in all: the short income table is taken whole and without a word.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0],
              "remote config: _SushiCosts holds 1000000 steps; a table holds at most 20, "
              "so the last 999980 are left out");
}

}  // namespace

#include "economy/WorldSpaceDropManager.h"
#include "engine/scene/Scene.h"

namespace {

TEST_F(EconomyTest, GemBurstsUseTheLatestPositionAndStayWhereTheyLand) {
    Boot();
    WorldSpaceDropManager& drops = *WorldSpaceDropManager::Instance;
    auto gems = [] { return engine::Scene::Current().FindObjectsOfType<CurrencyAnimator>(); };
    drops.DropGems({0, 0, 0}, 0);
    RunFor(1.0f);
    EXPECT_TRUE(gems().empty()) << "a count of 0 drops nothing";

    drops.DropGems({0, 0, 0}, 8);
    // Eight gems and two make the ten expected below. None may lie near x = 0, so even the first
    // burst's gems must wait and read the position when they are created.
    drops.DropGems({100, 0, 0}, 2);  // within 0.3 s: the first burst's late gems appear here too
    RunFor(0.35f);
    auto all = gems();
    ASSERT_EQ(all.size(), 10u);
    for (CurrencyAnimator* g : all) {
        const glm::vec3 p = g->transform().position();
        EXPECT_NEAR(p.x, 100.0f, 1.6f) << "every gem is created at the current burst position";
    }
    RunFor(1.0f);
    const glm::vec3 landed = all.front()->transform().position();
    RunFor(1.0f);
    // Compared exactly, as a landed gem must not drift at all. The pointers in all were taken
    // before the flight, so this also counts on the gems not being destroyed.
    EXPECT_EQ(all.front()->transform().position(), landed) << "gems stay where they land";
    EXPECT_TRUE(Logged("Gem Drop Complete Action"));
}

}  // namespace
