// The meta-progression demo scene played by taps: + steps the crew level through the manager
// (which announces it) and the table shows that level's values; - never goes below level 1.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/Scenario.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(MetaDemoScenario, TheButtonsStepTheCrewLevelAndTheTableFollows) {
    auto r = test::RunScenario(R"js({"dt": 0.0166667, "seed": 1, "steps": [
        {"frames": 2}, {"dump": "first.json"},
        {"click": "/Canvas/Stepper/LessButton"}, {"dump": "floor.json"},
        {"click": "/Canvas/Stepper/MoreButton"}, {"click": "/Canvas/Stepper/MoreButton"},
        {"dump": "three.json"}]})js",
                               {"--scene", "meta_demo"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Json first = test::ReadDump(r.folder / "first.json");
    EXPECT_EQ(test::Text(first, "/Canvas/Stepper/LevelText"), "Level 1");
    EXPECT_EQ(test::Text(first, "/Canvas/Table/Values"),
              "2\n1\n5\n4\n1\n50\n50\n75\n100\nlocked\nlocked\nlocked");
    EXPECT_EQ(test::Text(test::ReadDump(r.folder / "floor.json"), "/Canvas/Stepper/LevelText"),
              "Level 1");

    const Json three = test::ReadDump(r.folder / "three.json");
    EXPECT_EQ(
        test::FindComponent(three, "/Managers/GameMetaManager", "GameMetaManager")["crewLevel"], 3);
    EXPECT_EQ(test::Text(three, "/Canvas/Stepper/LevelText"), "Level 3");
    EXPECT_EQ(test::Text(three, "/Canvas/Table/Values"),
              "4\n3\n5\n3\n3\n150\n200\n225\n900\nlocked\nopen\nlocked");
}

}  // namespace
