// The run on a curved track: StartLevel03 bent into a gentle S, its elements placed by along and
// lane. What the straight level does at a moment, the curved one does too, with every piece on
// the road; a spike and a sell counter on a bend act on the chain that runs into them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/spline/Spline.h"
#include "tests/support/FreshDir.h"
#include "tests/support/Scenario.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kCurved =
    fs::path(MAKIRUN_TEST_DIR) / "run" / "fixtures" / "curved_level" / "CurvedLevel03.json";
const std::string kStraight = std::string(MAKIRUN_SOURCE_CONTENT_DIR) + "/levels/StartLevel03.json";
// Half the road's width.
constexpr float kRoadHalfWidth = 4.0f;

Json ReadLevel(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, true, true);
}

Json& Child(Json& node, const std::string& name) {
    for (auto& c : node["children"])
        if (c.value("name", "") == name) return c;
    ADD_FAILURE() << "no child " << name;
    static Json none;
    return none;
}

// The fixture's centre line (its track sits at the level's origin).
engine::Spline CurvedTrack() {
    Json level = ReadLevel(kCurved);
    std::vector<engine::SplinePoint> points;
    for (const auto& p : Child(Child(level, "Content"), "Track")["components"][0]["points"]) {
        engine::SplinePoint sp;
        sp.position = {p["position"][0].get<float>(), p["position"][1].get<float>(),
                       p["position"][2].get<float>()};
        points.push_back(sp);
    }
    return engine::Spline(points);
}

struct Moment {
    size_t chain = 0;  // entries of the chain's list, the head included
    int gained = 0;
    int balance = 0;
    int pieces = 0;                    // cut pieces still in the level
    std::vector<std::string> offRoad;  // pieces lying or riding beside the road
};

Moment Read(const Json& dump) {
    static const engine::Spline track = CurvedTrack();
    Moment m;
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"]) {
            if (c["type"] == "CarriageController") m.chain = c["pieces"].size();
            if (c["type"] == "LevelController") m.gained = c["GainedBalance"].get<int>();
            if (c["type"] == "CurrencyManager") m.balance = c["balance"].get<int>();
            if (c["type"] != "Piece" || c["firstPiece"].get<bool>()) continue;
            ++m.pieces;
            // A sold piece goes to its counter's booth, beside the road.
            if (c["sold"].get<bool>() || c["levelEndJump"].get<bool>()) continue;
            const glm::vec3 p(o["position"][0].get<float>(), 0.0f, o["position"][2].get<float>());
            glm::vec3 centre = track.EvaluatePosition(track.Project(p));
            centre.y = 0.0f;
            if (glm::length(p - centre) > kRoadHalfWidth)
                m.offRoad.push_back(o["path"].get<std::string>() + " at x " + std::to_string(p.x) +
                                    ", z " + std::to_string(p.z));
        }
    return m;
}

// Taps to play, then dumps at `at` seconds after the tap.
std::string ScriptDumpingAt(const std::vector<int>& at) {
    Json steps = Json::array({Json{{"waitFor", {{"state", "MAIN_MENU"}}}, {"timeout", 10}},
                              Json{{"pointerDown", {0.5, 0.5}}}, Json{{"pointerUp", true}}});
    int now = 0;
    for (int t : at) {
        steps.push_back(Json{{"wait", t - now}});
        steps.push_back(Json{{"dump", "out/t" + std::to_string(t) + ".json"}});
        now = t;
    }
    return Json{{"dt", 0.0166667}, {"seed", 1}, {"steps", steps}}.dump();
}

Json DumpAt(const test::ScenarioResult& r, int t) {
    return test::ReadDump(r.folder / "out" / ("t" + std::to_string(t) + ".json"));
}

TEST(CurvedTrackScenario, CutPiecesLandInARowOnTheRoadAndJoinTheChainAsOnTheStraightTrack) {
    const std::string script = ScriptDumpingAt({14});
    auto straight = test::RunScenario(script, {"--level", kStraight});
    auto curved = test::RunScenario(script, {"--level", kCurved.string()});
    ASSERT_EQ(straight.exitCode, 0) << straight.output;
    ASSERT_EQ(curved.exitCode, 0) << curved.output;
    const Moment s = Read(DumpAt(straight, 14));
    const Moment c = Read(DumpAt(curved, 14));
    EXPECT_EQ(s.chain, 8u) << "the straight level has changed";
    EXPECT_EQ(c.chain, s.chain) << "every cut piece joins the chain";
    EXPECT_EQ(c.gained, s.gained);
    EXPECT_EQ(c.gained, 35);
    EXPECT_TRUE(c.offRoad.empty()) << c.offRoad.front();
}

// An element dropped on the bend the chain runs through between the gates, in the lane the idle
// runner keeps: at 16 s the chain has reached it, by 18 s it has passed.
TEST(CurvedTrackScenario, ASpikeAndASellCounterOnABendActOnTheChainThatRunsIntoThem) {
    struct Case {
        std::string prefab;
        bool pays;
    };
    for (const Case& k : {Case{"Spike", false}, Case{"SellCounter", true}}) {
        SCOPED_TRACE(k.prefab);
        const fs::path dir = test::FreshDir("curved-" + k.prefab);
        Json level = ReadLevel(kCurved);
        Json& elements = Child(Child(level, "Content"), "Elements")["children"];
        elements.push_back(Json{{"prefab", k.prefab}, {"name", "OnTheBend"}, {"along", 136}});
        const fs::path file = dir / ("Curved" + k.prefab + ".json");
        std::ofstream(file) << level.dump(2);
        auto r = test::RunScenario(ScriptDumpingAt({15, 18}), {"--level", file.string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const Moment before = Read(DumpAt(r, 15));
        const Moment after = Read(DumpAt(r, 18));
        EXPECT_EQ(before.chain, 8u) << "the chain reaches the bend whole";
        EXPECT_LT(after.chain, before.chain) << "the element cut the chain";
        if (k.pays) {
            EXPECT_GT(after.balance, before.balance) << "the counter paid for what it bought";
        } else {
            EXPECT_EQ(after.balance, before.balance);
            EXPECT_LT(after.pieces, before.pieces) << "the spike destroyed the piece it took";
        }
        EXPECT_TRUE(after.offRoad.empty())
            << "a knocked piece lands beside the road: " << after.offRoad.front();
    }
}

TEST(CurvedTrackScenario, TheBistroStopsTheRunnerAndTheLevelEndTakesTheChain) {
    auto r = test::RunScenario(
        R"({"dt": 0.0166667, "seed": 1, "steps": [
            {"waitFor": {"state": "MAIN_MENU"}, "timeout": 10},
            {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
            {"waitFor": {"active": "/Canvas/GameUI/Content/RestaurantParent/SellButton"}, "timeout": 60},
            {"dump": "out/bistro.json"},
            {"click": "/Canvas/GameUI/Content/RestaurantParent/SellButton"},
            {"waitFor": {"state": "END_GAME_COMPLETE"}, "timeout": 60}]})",
        {"--level", kCurved.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Json bistro = test::ReadDump(r.folder / "out" / "bistro.json");
    const Json& runner =
        test::FindComponent(bistro, "/CurvedLevel03/Content/Runner", "PlayerController");
    EXPECT_EQ(runner["followSpeed"], 0.0f) << "the runner waits at the bistro";
    const Moment atBistro = Read(bistro);
    EXPECT_EQ(atBistro.chain, 8u);
    EXPECT_TRUE(atBistro.offRoad.empty()) << atBistro.offRoad.front();
    const Moment end = Read(r.dump);
    EXPECT_EQ(r.dump["state"], "END_GAME_COMPLETE");
    EXPECT_GT(end.gained, 0);
    EXPECT_EQ(end.balance - atBistro.balance, atBistro.gained)
        << "every piece of the chain paid on its plate";
    EXPECT_EQ(test::FindComponent(r.dump, "/CurvedLevel03/Content/LevelEnd",
                                  "LevelEndController")["storedHighScore"],
              end.gained);
}

}  // namespace
