/*
 * Runs the demo scene from a script and checks its timed calls, its prefab tree and its rotation,
 * then runs it again to see that both dumps match. The other tests feed in broken scripts and
 * options, or a wait that cannot succeed, and check the exit code and message. Bad input exits
 * with 2, while a script that fails as it runs exits with 1.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/Scenario.h"

namespace {

// Returns the file's text untouched, which the comparison of two dumps relies on.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(DemoScenario, LoopRunsEndToEndAndTheDumpIsDeterministic) {
    auto a = test::RunScenario("demo.script.json", {"--scene", "demo"});
    ASSERT_EQ(a.exitCode, 0) << a.output;
    const auto& spawner = test::FindComponent(a.dump, "/Spawner", "Spawner");
    ASSERT_FALSE(spawner.is_null());
    // The delayed call fired once (0.5 s) and the routine ticked every 0.25 s for 1.3 s.
    EXPECT_EQ(spawner["spawned"], 1);
    // Six ticks in 1.3 s include one at the start: 0, 0.25, 0.5, 0.75, 1.0 and 1.25.
    EXPECT_EQ(spawner["ticks"], 6);
    EXPECT_EQ(spawner["lastSpawned"], "/Spawner/DemoGem");
    EXPECT_FALSE(test::FindObject(a.dump, "/Spawner/DemoGem/Sparkle").is_null())
        << "the prefab's own tree was built";
    // The spinner turned 90 degrees a second about y; its arm moved off +x.
    const auto& arm = test::FindObject(a.dump, "/Spinner/Arm");
    // 1.3 s at 90 degrees a second is 117 degrees, past a quarter turn, so x is negative whichever
    // way it spins: cos 117 is about -0.45.
    EXPECT_LT(arm["position"][0].get<float>(), 0.0f);
    // The early dump, written by a script step, saw no spawn yet.
    auto early = nlohmann::json::parse(Slurp(a.folder / "out" / "demo-early.json"));
    // The early dump was parsed as plain json, so it goes through text again to become the ordered
    // type the other dumps use.
    EXPECT_TRUE(test::FindObject(nlohmann::ordered_json::parse(early.dump()), "/Spawner/DemoGem")
                    .is_null());

    auto b = test::RunScenario("demo.script.json", {"--scene", "demo"});
    ASSERT_EQ(b.exitCode, 0) << b.output;
    // Compared as text, so key order and number formatting have to match as well as the values.
    EXPECT_EQ(Slurp(a.folder / "dump.json"), Slurp(b.folder / "dump.json"));
}

TEST(DemoScenario, BadCommandLinesAndScriptsGiveOneLineAndExitTwo) {
    struct Case {
        std::string script;
        std::vector<std::string> args;
        std::string expect;
    };
    // Here the script is the JSON itself, not a file name. Steps are counted from 1, so in the
    // second case the wait is step 1 and the click step 2. The last three scripts are valid and
    // empty, which leaves the options as the sole cause of the error.
    const std::vector<Case> cases = {
        {R"({"steps": [{"jump": 1}]})", {}, "step 1: unknown step \"jump\""},
        {R"({"steps": [{"wait": 1}, {"click": "/Nowhere/Button"}]})",
         {},
         "step 2: click: no object at \"/Nowhere/Button\""},
        {R"({"steps": [{"wait": 1}, {"click": "/Spinner"}]})", {}, "step 2: click:"},
        {R"({"dt": 0, "steps": []})", {}, "\"dt\" must be"},
        {R"({"steps": [{"key": "hyperspace"}]})", {}, "unknown key \"hyperspace\""},
        {R"({"steps": [)", {}, "malformed JSON"},
        {R"({"steps": []})", {"--frobnicate"}, "unknown option \"--frobnicate\""},
        {R"({"steps": []})", {"--seed", "x"}, "--seed needs"},
        {R"({"steps": []})", {"--scene", "nope"}, "--scene: no scene \"nope\""},
    };
    for (const auto& c : cases) {
        auto r = test::RunScenario(c.script, c.args);
        EXPECT_EQ(r.exitCode, 2) << c.script << " " << r.output;
        EXPECT_NE(r.output.find(c.expect), std::string::npos) << r.output;
        // Exactly one newline means the message is a single line with nothing printed around it.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

TEST(DemoScenario, WaitForAStateThatNeverComesTimesOut) {
    auto r = test::RunScenario(R"({"steps": [{"waitFor": {"state": "PLAY"}, "timeout": 0.5}]})");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("timed out after 0.5 s"), std::string::npos) << r.output;
}

}  // namespace
