// How a script becomes per-frame input (the one expansion the headless runner and the window's
// replay share), and the README's headless example run as written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Script.h"
#include "tests/support/FreshDir.h"

using namespace makirun;
using engine::InputEvent;
namespace fs = std::filesystem;

namespace {

using test::FreshDir;

// Plays `dir`/run.json headless in `dir` with a data folder of its own; the output goes to
// run.log there.
int RunHeadless(const fs::path& dir) {
    // The child changes into `dir` first, so the relative names (run.json, data, run.log, and the
    // files a script's dump steps write) land there. ALSOFT_DRIVERS=null picks OpenAL Soft's
    // silent backend, so no sound device is needed. `2>&1` comes after the redirect to the file,
    // which puts errors in run.log too.
    const std::string cmd = fmt::format(
        "cd '{}' && ALSOFT_DRIVERS=null '{}' --headless --script run.json --data-dir data "
        "> run.log 2>&1",
        dir.string(), MAKIRUN_EXE);
    // This is the raw wait status, not the exit code: callers check WIFEXITED before they take
    // WEXITSTATUS.
    return std::system(cmd.c_str());
}

// Goes through a real file so that Script::Load is what gets tested. The unnamed stream is
// destroyed at the end of its statement, which flushes and closes s.json before Load opens it. A
// second call with the same `dir` overwrites the file. A ScriptError passes through to the caller.
Script Parse(const std::string& text, const fs::path& dir) {
    const fs::path file = dir / "s.json";
    std::ofstream(file) << text;
    return Script::Load(file);
}

// A file that cannot be opened gives an empty string, not an error, so a missing file shows up as
// a failed search in the caller.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// Frame counts follow the script's dt, not a fixed 1/60 s: a window replay of a 30 fps script
// runs the frames a headless run does.
TEST(ScriptExpand, WaitsAndDragsCountFramesAtTheScriptsDt) {
    const fs::path dir = FreshDir("expand");
    const Script s = Parse(R"({"dt": 0.0333333, "steps": [
        {"wait": 1.0}, {"frames": 4}, {"drag": {"from": [0.2, 0.5], "to": [0.8, 0.5], "seconds": 0.1}},
        {"pointerDown": [0.1, 0.9]}, {"pointerUp": true}, {"pointerUp": [0.3, 0.4]},
        {"key": "f12"}, {"pause": true}, {"quit": true}]})",
                           dir);
    struct Case {
        int step;
        size_t frames;
    };
    const Case counts[] = {{0, 30}, {1, 4}, {2, 5}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 0}, {8, 0}};
    for (const Case& c : counts)
        EXPECT_EQ(s.Expand(s.steps[static_cast<size_t>(c.step)]).size(), c.frames)
            << "step " << c.step + 1;

    for (const auto& f : s.Expand(s.steps[0])) EXPECT_FALSE(f.has_value());
    const auto drag = s.Expand(s.steps[2]);
    ASSERT_EQ(drag.size(), 5u);  // press, three moves, release
    EXPECT_EQ(drag[0]->kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(drag[0]->viewport, glm::vec2(0.2f, 0.5f));
    EXPECT_EQ(drag[2]->kind, InputEvent::Kind::PointerMove);
    EXPECT_NEAR(drag[2]->viewport.x, 0.6f, 1e-6f);
    EXPECT_EQ(drag[3]->viewport, glm::vec2(0.8f, 0.5f));
    EXPECT_EQ(drag[4]->kind, InputEvent::Kind::PointerUp);
    EXPECT_FALSE(drag[4]->atPointer);
    EXPECT_TRUE(s.Expand(s.steps[4])[0]->atPointer);
    EXPECT_FALSE(s.Expand(s.steps[5])[0]->atPointer);
    EXPECT_EQ(s.Expand(s.steps[6])[0]->key, engine::KeyCode::F12);

    const engine::FrameInputs all = s.ExpandAll("s.json");
    EXPECT_FLOAT_EQ(all.dt, 0.0333333f);
    EXPECT_EQ(all.frames.size(), 30u + 4 + 5 + 1 + 1 + 1 + 1);
}

// Holding a key is a press step and a release step; the stick is set by value and stays until
// the next stick step. Each is one event in one frame, and each is refused with its step named
// when it is not one.
TEST(ScriptExpand, HeldKeysAndTheStickAreOneEventEach) {
    const fs::path dir = FreshDir("expand-held");
    const Script s = Parse(R"({"steps": [{"keyDown": "left"}, {"wait": 0.5}, {"keyUp": "left"},
        {"stick": -0.75}, {"keyDown": "pad_a"}]})",
                           dir);
    using K = InputEvent::Kind;
    struct Case {
        size_t step;
        K kind;
        engine::KeyCode key;
        float value;
    };
    for (const Case& c : {Case{0, K::KeyDown, engine::KeyCode::Left, 0.0f},
                          Case{2, K::KeyUp, engine::KeyCode::Left, 0.0f},
                          Case{3, K::Stick, engine::KeyCode::None, -0.75f},
                          Case{4, K::KeyDown, engine::KeyCode::PadA, 0.0f}}) {
        const auto frames = s.Expand(s.steps[c.step]);
        ASSERT_EQ(frames.size(), 1u) << "step " << c.step + 1;
        EXPECT_EQ(frames[0]->kind, c.kind);
        EXPECT_EQ(frames[0]->key, c.key);
        EXPECT_EQ(frames[0]->value, c.value);
    }
    for (const auto& [step, message] : std::vector<std::pair<std::string, std::string>>{
             {R"({"keyDown": "hyperspace"})", "step 1: keyDown: unknown key \"hyperspace\""},
             {R"({"keyUp": 3})", "step 1: keyUp: expected a key name"},
             {R"({"stick": 1.5})", "step 1: stick: expected the left stick's x"},
             {R"({"stick": "left"})", "step 1: stick: expected the left stick's x"},
             {R"({"lane": "left"})", "step 1: lane: expected the runner's sideways offset"},
             {R"({"lane": 1e9})", "step 1: lane: expected the runner's sideways offset"}}) {
        try {
            Parse(fmt::format(R"({{"steps": [{}]}})", step), dir);
            ADD_FAILURE() << step << " was accepted";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptExpand, AWindowRefusesStepsThatWaitOnTheGame) {
    const fs::path dir = FreshDir("expand-refused");
    for (const char* step : {R"({"waitFor": {"state": "PLAY"}})", R"({"click": "/Canvas/Play"})",
                             R"({"dump": "d.json"})", R"({"lane": 1.5})"}) {
        const Script s = Parse(fmt::format(R"({{"steps": [{{"wait": 0.1}}, {}]}})", step), dir);
        try {
            s.ExpandAll("run.json");
            ADD_FAILURE() << step << " was accepted";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("run.json: step 2: this step waits on the game"),
                      std::string::npos)
                << e.what();
        }
    }
}

// The README's example script, copied out verbatim, is a valid script that plays to the end.
TEST(ReadmeExample, TheHeadlessScriptRunsAsWritten) {
    const std::string readme =
        Slurp(fs::path(MAKIRUN_SOURCE_CONTENT_DIR).parent_path() / "README.md");
    // The search for a code block starts at this heading, so a JSON block earlier in the README
    // cannot be picked up instead.
    const size_t section = readme.find("## Headless runs");
    ASSERT_NE(section, std::string::npos);
    std::smatch m;
    const std::string rest = readme.substr(section);
    // `[\s\S]` also matches line breaks, which `.` does not, and the lazy `*?` stops at the first
    // closing fence. `m` keeps iterators into `rest`, so `rest` must be a named string that
    // outlives it.
    ASSERT_TRUE(std::regex_search(rest, m, std::regex("```json\\n([\\s\\S]*?)```")));
    const fs::path dir = FreshDir("readme");
    std::ofstream(dir / "run.json") << m[1].str();
    // Loading it here first separates a script that does not parse from one that parses but fails
    // while playing.
    EXPECT_NO_THROW(Script::Load(dir / "run.json"));

    const int status = RunHeadless(dir);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << Slurp(dir / "run.log");
    EXPECT_TRUE(fs::exists(dir / "after-slice.json")) << "the example's dump step wrote its file";
}

TEST(ScriptWaitFor, TakesOneStateOrOneObjectToWatch) {
    const fs::path dir = FreshDir("waitfor-parse");
    const Script ok = Parse(R"({"steps": [{"waitFor": {"active": "/Canvas/GameUI/Content"}},
        {"waitFor": {"inactive": "/Canvas/GameUI/Content"}, "timeout": 3}]})",
                            dir);
    EXPECT_EQ(ok.steps[0].state, "active");
    EXPECT_EQ(ok.steps[0].path, "/Canvas/GameUI/Content");
    EXPECT_EQ(ok.steps[1].state, "inactive");
    EXPECT_FLOAT_EQ(ok.steps[1].timeout, 3.0f);
    const Script along = Parse(R"({"steps": [{"waitFor": {"along": 42.5}}]})", dir);
    EXPECT_EQ(along.steps[0].state, "along");
    EXPECT_FLOAT_EQ(along.steps[0].value, 42.5f);
    for (const char* bad : {R"({"active": ""})", R"({"active": 3})", R"({"visible": "/Canvas"})",
                            R"({"state": "PLAY", "active": "/Canvas"})", R"({})",
                            R"({"along": -1})", R"({"along": "far"})"}) {
        try {
            Parse(fmt::format(R"({{"steps": [{{"waitFor": {}}}]}})", bad), dir);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("step 1: waitFor: expected"), std::string::npos)
                << e.what();
        }
    }
}

// The run waits until the play screen's content is shown, and a wait for an object that never
// appears ends the run with exit 1 and says why.
TEST(ScriptWaitFor, WaitsUntilAnObjectIsShownAndTimesOutOnOneThatNeverIs) {
    const fs::path dir = FreshDir("waitfor-run");
    std::ofstream(dir / "run.json") << R"({"steps": [
        {"waitFor": {"state": "MAIN_MENU"}},
        {"waitFor": {"inactive": "/Canvas/GameUI/Content"}, "timeout": 0.1},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
        {"waitFor": {"active": "/Canvas/GameUI/Content"}, "timeout": 5},
        {"dump": "shown.json"},
        {"waitFor": {"active": "/Canvas/NoSuchThing"}, "timeout": 0.5}]})";
    const int status = RunHeadless(dir);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << Slurp(dir / "run.log");
    // Exit code 1 could also come from an earlier step. The dump, written at step 6 with the state
    // already PLAY, shows that the first five steps went through.
    const std::string shown = Slurp(dir / "shown.json");
    EXPECT_NE(shown.find("\"state\": \"PLAY\""), std::string::npos);
    EXPECT_NE(Slurp(dir / "run.log")
                  .find("step 7: waitFor active /Canvas/NoSuchThing: timed out after 0.5 s (no "
                        "object at that path)"),
              std::string::npos)
        << Slurp(dir / "run.log");
}

// Values are checked in the type they are played in, and a value out of its range is an error
// naming the step, never quietly changed: each of these once hung a run or played another script.
TEST(ScriptValues, OutOfRangeValuesAreErrorsThatNameTheStep) {
    // Several values are chosen for what a narrower type would make of them. 1e-50 is positive as
    // a double but 0 as a float, and 1e39 is beyond the largest float. 4294967296 is 2^32 and
    // would wrap to seed 0; 4294967312 is 2^32 + 16 and would wrap to a width of 16, which is
    // accepted below. 1e999 does not fit even a double, so the JSON reader itself must refuse it.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {R"({"dt": 1e-50, "steps": []})", "\"dt\" must be a frame step in seconds"},
        {R"({"dt": 0, "steps": []})", "\"dt\" must be a frame step in seconds"},
        {R"({"steps": [{"wait": 1}, {"wait": 1e30}]})", "step 2: wait: 1e+30 s is more than"},
        {R"({"steps": [{"frames": 4294967295}]})", "step 1: frames: expected a count from 0 to"},
        {R"({"steps": [{"waitFor": {"state": "PLAY"}, "timeout": 1e300}]})",
         "step 1: timeout: 1e+300 s is more than"},
        {R"({"steps": [{"drag": {"from": [0, 0], "to": [1, 1], "seconds": 1e39}}]})",
         "step 1: drag.seconds:"},
        {R"({"seed": 4294967296, "steps": []})",
         "\"seed\" must be an integer from 0 to 4294967295"},
        {R"({"screen": [4294967312, 100], "steps": []})", "\"screen\" must be [width, height]"},
        {R"({"screen": [100000, 100], "steps": []})", "\"screen\" must be [width, height]"},
        {R"({"steps": [{"waitFor": {"state": "PLAYING"}}]})",
         "step 1: waitFor: no game state \"PLAYING\" (one of START, MAIN_MENU, PLAY"},
        {R"({"steps": [{"wait": 1e999}]})", "malformed JSON at line 1, column 21: the number"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
         "nesting deeper than 256 levels"},
    };
    // ADD_FAILURE does not throw, so an accepted script is reported and the loop goes on to the
    // next case. An exception of another type is not caught here and fails the test.
    for (const auto& c : cases) {
        try {
            Script::Parse(c.script, "s.json", ".");
            ADD_FAILURE() << c.script << " was accepted";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.script << "\n  gave: " << e.what();
        }
    }
    // The ends of each range are still accepted.
    const Script edge = Script::Parse(
        R"({"dt": 0.0001, "seed": 4294967295, "screen": [16, 16384], "steps": [{"frames": 0}]})",
        "s.json", ".");
    // 2^32 - 1, one below the seed refused above.
    EXPECT_EQ(*edge.seed, 4294967295u);
    EXPECT_EQ(edge.screenHeight, 16384);
}

// On Linux a directory can be opened like a file and fails only when read, so without a check of
// its own it could pass for an empty script and give a misleading JSON error.
TEST(ScriptValues, ADirectoryIsNamedAsOne) {
    const fs::path dir = FreshDir("script-dir");
    fs::create_directory(dir / "s.json");
    try {
        Script::Load(dir / "s.json");
        ADD_FAILURE() << "a directory was read as a script";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("is a directory"), std::string::npos) << e.what();
    }
}
