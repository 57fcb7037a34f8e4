/*
 * Plays two demo scenes by script and checks what they built and did. The platforms demo places
 * objects at random gaps, so its counts are checked against ranges worked out from the gaps, and
 * the manager's own list against the objects in the scene. The kit demo is compared at three
 * moments, burst.json, cheer.json and the final dump, to follow a crate and a figure through their
 * changes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/Scenario.h"

namespace {

// Several objects can share one path, so this counts matches where a lookup by path would not tell
// how many there are. An empty parent gives "/" + name, which matches objects at the root of the
// scene.
int CountPaths(const nlohmann::ordered_json& dump, const std::string& parent,
               const std::string& name) {
    int n = 0;
    for (const auto& o : dump["objects"])
        if (o["path"].get<std::string>() == parent + "/" + name) ++n;
    return n;
}

TEST(PlatformsDemoScenario, TheGeneratedObstaclesAndSceneryCanBeCountedInTheDump) {
    auto r = test::RunScenario("platforms_demo.script.json", {"--scene", "platforms_demo"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto& om = test::FindComponent(r.dump, "/ObstacleManager", "ObstacleManager");
    const int obstacles = static_cast<int>(om["currentObstacles"].size());
    // From 12 to 112 with gaps of 8 to 14: between 8 and 13.
    EXPECT_GE(obstacles, 8);
    // Gaps of 14 place obstacles at 12, 26 and so on to 110, which is 8; gaps of 8 place them at
    // 12, 20 and so on to 108, which is 13.
    EXPECT_LE(obstacles, 13);
    // The manager's list and the scene have to agree, so an obstacle that is listed but not built,
    // or built but not listed, fails here.
    EXPECT_EQ(CountPaths(r.dump, "/PlatformsDemo/StraightPlatform/Obstacles", "Barrier"),
              obstacles);
    const auto& eg = test::FindComponent(r.dump, "/EnvironmentGenerator", "EnvironmentGenerator");
    EXPECT_EQ(eg["parent"], "/Environment");
    // Two rows over 0..120 with steps of 5 to 9: 14 to 25 a side.
    EXPECT_GE(eg["objectCount"].get<int>(), 28);
    // Steps of 5 put objects at 0, 5 and so on to 120, 25 in a row and 50 in two; steps of 9 end
    // at 117 with 14 in a row and 28 in two.
    EXPECT_LE(eg["objectCount"].get<int>(), 50);
    const auto& platform =
        test::FindComponent(r.dump, "/PlatformsDemo/StraightPlatform", "StraightPlatform");
    EXPECT_EQ(platform["Length"], 120.0);
    EXPECT_EQ(platform["Width"], 6.0);
}

TEST(KitDemoScenario, TheCrateBurstsAndFreezesWhileTheFigureWalksRunsCheersAndIsKnockedOver) {
    auto r = test::RunScenario("kit_demo.script.json", {"--scene", "kit_demo"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(r.folder / "burst.json");
    auto burst = nlohmann::ordered_json::parse(in);
    EXPECT_EQ(test::FindObject(burst, "/Crate")["active"], false);
    EXPECT_EQ(test::FindComponent(burst, "/Crate", "DestructionAdaptor")["broken"], "/BrokenCrate");
    EXPECT_EQ(test::FindComponent(burst, "/BrokenCrate", "DestructObject")["frozen"], false);
    EXPECT_EQ(CountPaths(burst, "", "SmokePuff"), 2);
    EXPECT_EQ(CountPaths(burst, "", "Gem"), 8) << "the demo's seed rolls a drop";
    EXPECT_EQ(test::FindComponent(r.dump, "/BrokenCrate", "DestructObject")["frozen"], true);
    EXPECT_EQ(CountPaths(r.dump, "", "SmokePuff"), 0) << "the puffs are gone";

    // The figure walks in the blend, then stands cheering further on.
    EXPECT_EQ(test::FindComponent(burst, "/Figure", "Animator")["state"], "Locomotive");
    EXPECT_EQ(test::FindComponent(burst, "/Figure", "AnimationController")["Locomotive"], true);
    std::ifstream cheerIn(r.folder / "cheer.json");
    auto cheer = nlohmann::ordered_json::parse(cheerIn);
    EXPECT_EQ(test::FindComponent(cheer, "/Figure", "Animator")["state"], "Victory");
    EXPECT_EQ(test::FindComponent(cheer, "/Figure", "AnimationController")["currentClip"],
              "Victory");
    // Both snapshots are needed here: the figure must have moved more than 3 units along z between
    // them.
    EXPECT_GT(test::FindObject(cheer, "/Figure")["position"][2].get<float>(),
              test::FindObject(burst, "/Figure")["position"][2].get<float>() + 3.0f);
    EXPECT_EQ(test::FindComponent(cheer, "/Figure", "Ragdoll")["HasRagdoll"], true);
    // The ragdoll is present but inactive while the animation still drives the figure; the final
    // dump shows it active.
    EXPECT_EQ(test::FindComponent(cheer, "/Figure", "Ragdoll")["isActive"], false);

    // Then it is knocked over: the animation is gone and the hips lie on the ground.
    EXPECT_EQ(test::FindComponent(r.dump, "/Figure", "Ragdoll")["isActive"], true);
    // The loop would pass on an empty list, but the check above has already found a Ragdoll among
    // these components.
    for (const auto& comp : test::FindObject(r.dump, "/Figure")["components"])
        EXPECT_NE(comp["type"], "Animator");
    EXPECT_LT(test::FindObject(r.dump, "/Figure/mixamorig:Hips")["position"][1].get<float>(), 0.5f);
}

}  // namespace
