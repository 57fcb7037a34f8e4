// The window's input path and the game binary's offscreen modes. desktop_tests is also built
// when the desktop library is not; without SDL2 this file is empty.
#if __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>

#include <fmt/format.h>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/host/DesktopInput.h"
#include "engine/host/InputRecorder.h"
#include "engine/input/Input.h"
#include "engine/scene/Screen.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FreshDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using test::FreshDir;

// Runs the game binary with no display server; returns its exit code.
int RunGame(const std::string& args, const fs::path& log) {
    const std::string cmd = fmt::format(
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "
        "LP_NUM_THREADS=2 '{}' {} > '{}' 2>&1",
        MAKIRUN_EXE, args, log.string());
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const fs::path& p) {
    std::string s;
    ReadFile(p, s);
    return s;
}

InputEvent Pointer(InputEvent::Kind kind, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.viewport = {x, y};
    return e;
}

}  // namespace

class DesktopInputTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 543;  // odd sizes: fractions that are not exact in binary
        Screen::height = 967;
    }
    // One desktop step: feed, record, run the frame.
    void Step() {
        recorder.Step(input.FeedOne());
        Frames(1, dt);
    }
    const float dt = 1.0f / 60.0f;
    DesktopInput input;
    InputRecorder recorder{dt, 7, 543, 967};
};

// A fast click and a drag that arrive between two frames reach the game one event a step, with
// the moves in between collapsed; the recording is that same transcript, and its positions read
// back as exactly the pixels the game saw.
TEST_F(DesktopInputTest, EventsReachTheGameOneAStepAndAreRecordedAsTheyWereFed) {
    using K = InputEvent::Kind;
    input.Push(Pointer(K::PointerDown, 0.3f, 0.7f));
    input.Push(Pointer(K::PointerMove, 0.31f, 0.69f));
    input.Push(Pointer(K::PointerMove, 0.517f, 0.333f));
    input.Push(Pointer(K::PointerUp, 0.517f, 0.333f));

    std::vector<glm::vec2> seen;
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    seen.push_back(Input::mousePosition());
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    seen.push_back(Input::mousePosition());
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    seen.push_back(Input::mousePosition());
    EXPECT_TRUE(input.empty());
    for (int i = 0; i < 4; ++i) Step();
    InputEvent key;
    key.kind = K::Key;
    key.key = KeyCode::BackQuote;
    input.Push(key);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::BackQuote));
    recorder.Pause(true);
    recorder.Pause(false);
    Step();
    // A held key and the stick, one event a step as well; of stick moves only the last counts.
    InputEvent held;
    held.kind = K::KeyDown;
    held.key = KeyCode::Left;
    input.Push(held);
    InputEvent stick;
    stick.kind = K::Stick;
    stick.value = 0.3f;
    input.Push(stick);
    stick.value = 0.613f;
    input.Push(stick);
    held.kind = K::KeyUp;
    input.Push(held);
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Left));
    Step();
    EXPECT_EQ(Input::stick(), 0.613f);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Left));

    const fs::path file = FreshDir("record") / "run.json";
    ASSERT_TRUE(recorder.Write(file));
    const nlohmann::json script = nlohmann::json::parse(ReadAll(file));
    EXPECT_EQ(script["seed"], 7);
    EXPECT_EQ(script["screen"], nlohmann::json::array({543, 967}));
    EXPECT_EQ(script["dt"].get<float>(), dt);
    std::vector<std::string> kinds;
    for (const auto& step : script["steps"]) kinds.push_back(step.begin().key());
    EXPECT_EQ(kinds, (std::vector<std::string>{"pointerDown", "pointerMove", "pointerUp", "wait",
                                               "key", "pause", "resume", "wait", "keyDown", "stick",
                                               "keyUp", "quit"}));
    const auto& steps = script["steps"];
    EXPECT_EQ(std::lround(steps[3]["wait"].get<float>() / dt), 4);
    EXPECT_EQ(steps[4]["key"], "backquote");
    EXPECT_EQ(std::lround(steps[7]["wait"].get<float>() / dt), 1);
    EXPECT_EQ(steps[8]["keyDown"], "left");
    EXPECT_EQ(steps[9]["stick"].get<float>(), 0.613f) << "reads back as the same float";
    EXPECT_EQ(steps[10]["keyUp"], "left");
    for (int i = 0; i < 3; ++i) {
        const auto& p = steps[static_cast<size_t>(i)].begin().value();
        // The headless runner's conversion of a script position.
        const glm::vec2 px{p[0].get<float>() * static_cast<float>(Screen::width),
                           p[1].get<float>() * static_cast<float>(Screen::height)};
        EXPECT_EQ(px, seen[static_cast<size_t>(i)]) << "step " << i + 1;
    }

    // And the game's own headless runner takes it as a script.
    const fs::path dir = file.parent_path();
    EXPECT_EQ(RunGame(fmt::format("--headless --data-dir '{}' --script '{}'",
                                  (dir / "data").string(), file.string()),
                      dir / "replay.log"),
              0)
        << ReadAll(dir / "replay.log");
}

// The real game binary with SDL's offscreen driver and no display server: --screenshot runs to
// the asked game time, draws, writes a PNG of the window's size and exits 0.
TEST(DesktopScreenshot, GameWritesAPortraitPngOffscreen) {
    const fs::path dir = FreshDir("screenshot");
    const fs::path png = dir / "shot.png";
    const int rc = RunGame(fmt::format("--data-dir '{}' --screenshot '{}' --at 0.5",
                                       (dir / "data").string(), png.string()),
                           dir / "game.log");
    ASSERT_EQ(rc, 0) << ReadAll(dir / "game.log");
    int w = 0, h = 0, comp = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &comp, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    bool drawn = false;
    for (int i = 0; i < w * h && !drawn; ++i)
        drawn = pixels[i * 4] || pixels[i * 4 + 1] || pixels[i * 4 + 2];
    stbi_image_free(pixels);
    EXPECT_TRUE(drawn) << "the picture is all black";
    EXPECT_NE(ReadAll(dir / "game.log").find("desktop: screenshot of 540 x 960"),
              std::string::npos);
}

TEST(DesktopReplay, AScriptsInputPlaysInTheWindowAndGameWaitsAreRefused) {
    const fs::path dir = FreshDir("replay");
    {
        std::ofstream(dir / "tap.json")
            << R"({"steps": [{"wait": 2.0}, {"pointerDown": [0.5, 0.5]}, {"pointerUp": true}]})";
        std::ofstream(dir / "bad.json") << R"({"steps": [{"waitFor": {"state": "PLAY"}}]})";
    }
    // The tap starts the level; the runner's quit saves, and the save tells the level was played
    // only if play began: the log carries the level start line of the analytics stand-in.
    const int rc = RunGame(fmt::format("--data-dir '{}' --replay '{}' --screenshot '{}' --at 4",
                                       (dir / "data").string(), (dir / "tap.json").string(),
                                       (dir / "shot.png").string()),
                           dir / "game.log");
    ASSERT_EQ(rc, 0) << ReadAll(dir / "game.log");
    EXPECT_NE(ReadAll(dir / "data" / "makirun.log").find("Level_Start_Level_Level 1"),
              std::string::npos)
        << "the replayed tap started the level";
    const int bad = RunGame(fmt::format("--data-dir '{}' --replay '{}'", (dir / "data").string(),
                                        (dir / "bad.json").string()),
                            dir / "bad.log");
    EXPECT_EQ(bad, 2);
    EXPECT_NE(ReadAll(dir / "bad.log").find("cannot be replayed in a window"), std::string::npos);
}

#endif
