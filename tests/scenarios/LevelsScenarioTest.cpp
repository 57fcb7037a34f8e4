#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/Scenario.h"

namespace {

std::string LevelFile(const std::string& name) {
    return (std::filesystem::path(MAKIRUN_SOURCE_CONTENT_DIR) / "levels" / (name + ".json"))
        .string();
}

int Earned(const nlohmann::ordered_json& dump) {
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c["type"] == "CurrencyManager") return c["balance"].get<int>() - 100;
    return -1;
}

class EveryLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryLevel, CompletesWithNoInputAtAll) {
    const std::string name = GetParam();
    auto r =
        test::RunScenario("levels/" + name + ".script.json", {"--level", LevelFile(name)}, name);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.dump["state"], "END_GAME_COMPLETE");
    EXPECT_GE(Earned(r.dump), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel,
                         ::testing::Values("StartLevel01", "StartLevel02", "StartLevel03",
                                           "StartLevel04", "StartLevel05", "StartLevel06",
                                           "LoopLevel01", "LoopLevel02", "LoopLevel03",
                                           "LoopLevel04", "LoopLevel05", "LoopLevel06",
                                           "LoopLevel07", "LoopLevel08", "LoopLevel09",
                                           "LoopLevel10"));

TEST(SkilledPlay, EarnsClearlyMoreThanIdlePlay) {
    for (const std::string name : {"StartLevel01", "StartLevel03", "StartLevel04"}) {
        auto idle =
            test::RunScenario("levels/" + name + ".script.json", {"--level", LevelFile(name)});
        auto skilled = test::RunScenario("levels/" + name + ".skilled.script.json",
                                         {"--level", LevelFile(name)});
        ASSERT_EQ(idle.exitCode, 0) << idle.output;
        ASSERT_EQ(skilled.exitCode, 0) << skilled.output;
        EXPECT_GE(Earned(skilled.dump), 2 * Earned(idle.dump)) << name;
        EXPECT_GT(Earned(skilled.dump), Earned(idle.dump) + 20) << name;
    }
}

}  // namespace
