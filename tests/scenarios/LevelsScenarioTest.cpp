/*
 * Plays the shipped level files through the game and judges each run by its end state and by the
 * money earned. The level folder itself supplies the list of tests, and a level's name links its
 * JSON file to the script that plays it. Other tests check that a renamed copy plays like its
 * source and that skilled scripts earn well above idle ones. Earnings are measured against the
 * starting balance in the game config, so changing that balance needs no change here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/FreshDir.h"
#include "tests/support/Scenario.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = MAKIRUN_SOURCE_CONTENT_DIR;

std::string LevelFile(const std::string& name) {
    return (kContent / "levels" / (name + ".json")).string();
}

// Every level the content ships, by file name: a level added to the folder is played too.
std::vector<std::string> ShippedLevels() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(kContent / "levels"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Directory order is unspecified, and gtest numbers the cases by position, so sorting keeps
    // the numbering the same from machine to machine.
    std::sort(names.begin(), names.end());
    return names;
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    // The last two arguments make malformed JSON throw and let the files contain comments.
    return nlohmann::json::parse(in, nullptr, true, true);
}

// The balance a fresh player starts with, as the game config gives it.
int InitialBalance() {
    // The config folder is searched on the first call and the result kept for later ones.
    static const int balance = [] {
        for (const auto& e : fs::directory_iterator(kContent / "config")) {
            const auto j = ReadJson(e.path());
            if (j.value("name", "") == "Game Config")
                return j["fields"]["initialBalance"].get<int>();
        }
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and 0 stands in for the balance.
        ADD_FAILURE() << "no \"Game Config\" in " << (kContent / "config");
        return 0;
    }();
    return balance;
}

// Final balance less the starting one: 130 after a start of 100 is 30. Without a CurrencyManager
// in the dump the result is -1, which fails the check for at least 0.
int Earned(const nlohmann::ordered_json& dump) {
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c["type"] == "CurrencyManager") return c["balance"].get<int>() - InitialBalance();
    return -1;
}

class EveryLevel : public ::testing::TestWithParam<std::string> {};

// Each level needs a script of the same name: StartLevel03.json is played by
// levels/StartLevel03.script.json, so a new level file has to come with one.
TEST_P(EveryLevel, CompletesWithNoInputAtAll) {
    const std::string name = GetParam();
    auto r =
        test::RunScenario("levels/" + name + ".script.json", {"--level", LevelFile(name)}, name);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.dump["state"], "END_GAME_COMPLETE");
    EXPECT_GE(Earned(r.dump), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::ValuesIn(ShippedLevels()));

// A new level is a copy of a level file under a new name: nothing in it names the file it came
// from, so the copy plays through just as the original does.
TEST(CopiedLevel, PlaysUnderItsNewName) {
    const fs::path dir = test::FreshDir("copied-level");
    const fs::path copy = dir / "MyNewLevel.json";
    fs::copy_file(LevelFile("StartLevel03"), copy, fs::copy_options::overwrite_existing);
    auto original = test::RunScenario("levels/StartLevel03.script.json",
                                      {"--level", LevelFile("StartLevel03")});
    auto r = test::RunScenario("levels/StartLevel03.script.json", {"--level", copy.string()});
    // Removed before the assertions, since a failed ASSERT leaves the test at once and would leave
    // the folder behind. Both runs are over by now.
    fs::remove_all(dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.dump["state"], "END_GAME_COMPLETE");
    EXPECT_EQ(Earned(r.dump), Earned(original.dump));
    // Object paths start with the new file name, so the runner's spline must point into the
    // renamed tree. Starting from false makes a missing runner fail too.
    bool runnerOnTrack = false;
    for (const auto& o : r.dump["objects"])
        for (const auto& c : o["components"])
            if (c["type"] == "SplineFollower" && o["path"] == "/MyNewLevel/Content/Runner")
                runnerOnTrack = c["spline"] == "/MyNewLevel/Content/Track";
    EXPECT_TRUE(runnerOnTrack);
}

TEST(SkilledPlay, EarnsClearlyMoreThanIdlePlay) {
    for (const std::string name : {"StartLevel01", "StartLevel03", "StartLevel04"}) {
        auto idle =
            test::RunScenario("levels/" + name + ".script.json", {"--level", LevelFile(name)});
        auto skilled = test::RunScenario("levels/" + name + ".skilled.script.json",
                                         {"--level", LevelFile(name)});
        ASSERT_EQ(idle.exitCode, 0) << idle.output;
        ASSERT_EQ(skilled.exitCode, 0) << skilled.output;
        // The two checks cover different ranges. If idle play earns 5, doubling asks for just 10
        // but the margin asks for more than 25; if it earns 50, the margin asks for more than 70
        // but doubling asks for 100.
        EXPECT_GE(Earned(skilled.dump), 2 * Earned(idle.dump)) << name;
        EXPECT_GT(Earned(skilled.dump), Earned(idle.dump) + 20) << name;
    }
}

}  // namespace
