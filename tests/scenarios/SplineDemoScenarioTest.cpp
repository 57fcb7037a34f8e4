/*
 * Runs the scripted spline demo once and checks two dumps of it. The one written on the way, read
 * from the run's folder, pins the runner's speed; the final one, carried by the scenario result,
 * pins that each gate was entered and left exactly once and that the runner reached the end of its
 * track.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/Scenario.h"

namespace {

TEST(SplineDemoScenario, RunnerFollowsTheTrackThroughEveryGateOnce) {
    auto r = test::RunScenario("spline_demo.script.json", {"--scene", "spline_demo"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(r.folder / "midway.json");
    auto midway = nlohmann::ordered_json::parse(in);
    // 12 units a second of arc length: 24 units after 2 s, past the first gate only.
    EXPECT_NEAR(test::FindComponent(midway, "/SplineDemo/Runner", "SplineFollower")["distance"]
                    .get<float>(),
                24.0f, 0.3f);
    EXPECT_EQ(test::FindComponent(midway, "/SplineDemo/Gate1", "TriggerCounter")["enters"], 1);
    EXPECT_EQ(test::FindComponent(midway, "/SplineDemo/Gate2", "TriggerCounter")["enters"], 0);
    for (const char* gate : {"/SplineDemo/Gate1", "/SplineDemo/Gate2", "/SplineDemo/Gate3"}) {
        const auto& c = test::FindComponent(r.dump, gate, "TriggerCounter");
        EXPECT_EQ(c["enters"], 1) << gate;
        EXPECT_EQ(c["exits"], 1) << gate;
    }
    // The runner has a counter of its own: three gates with one enter each make 3.
    const auto& runner = test::FindComponent(r.dump, "/SplineDemo/Runner", "TriggerCounter");
    EXPECT_EQ(runner["enters"], 3) << "both sides of each pair are told";
    EXPECT_EQ(test::FindComponent(r.dump, "/SplineDemo/Runner", "SplineFollower")["percent"], 1.0);
}

}  // namespace
