// The game binary's window modes that a player or developer notices: replayed keys act as
// pressed ones, and a machine with no sound device gets one line about it. Offscreen, no display
// server. Without SDL2 this file is empty.
#if __has_include(<SDL.h>)

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/SaveRecord.h"
#include "tests/support/FreshDir.h"
#include "tests/support/SampleSaves.h"

namespace fs = std::filesystem;

namespace {

fs::path ModesDir(const std::string& name) {
    return test::FreshDir("modes-" + name);
}

std::string ModesRead(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the game offscreen with `env` before it; stdout and stderr go to separate files.
int ModesRun(const std::string& env, const std::string& args, const fs::path& dir) {
    const std::string cmd = fmt::format(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u ALSOFT_DRIVERS -u ALSOFT_LOGLEVEL "
        "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 {} '{}' {} > '{}' 2> '{}'",
        env, MAKIRUN_EXE, args, (dir / "out.txt").string(), (dir / "err.txt").string());
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// F1, F11 and F12 in a replayed script do what the keys do in the window: the inspector opens,
// full screen toggles and a screenshot lands in the data folder.
TEST(DesktopModes, ReplayedKeysActAsPressedKeys) {
    const fs::path dir = ModesDir("keys");
    std::ofstream(dir / "keys.json") << R"({"steps": [{"wait": 0.2}, {"key": "f1"},
        {"key": "f11"}, {"wait": 0.1}, {"key": "f11"}, {"key": "f12"}, {"wait": 0.2}]})";
    const int rc = ModesRun("ALSOFT_DRIVERS=null",
                            fmt::format("--data-dir '{}' --replay '{}' --screenshot '{}' --at 1",
                                        (dir / "data").string(), (dir / "keys.json").string(),
                                        (dir / "shot.png").string()),
                            dir);
    const std::string err = ModesRead(dir / "err.txt");
    ASSERT_EQ(rc, 0) << err;
    EXPECT_NE(err.find("desktop: inspector open"), std::string::npos) << err;
    const size_t on = err.find("desktop: full screen on");
    EXPECT_NE(on, std::string::npos) << err;
    EXPECT_NE(err.find("desktop: full screen off", on), std::string::npos) << err;
    int screenshots = 0;
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        if (entry.path().filename().string().starts_with("screenshot-")) ++screenshots;
    EXPECT_EQ(screenshots, 1) << err;
}

// Full screen on an X server with no window manager (nobody there to resize the window for us):
// the picture fills the whole screen, not only the part the window used to cover.
TEST(DesktopModes, FullScreenWithoutAWindowManagerKeepsThePictureWhole) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path dir = ModesDir("fullscreen");
    std::ofstream(dir / "fs.json") << R"({"steps": [{"wait": 0.5}, {"key": "f11"}]})";
    const fs::path shot = dir / "shot.png";
    const std::string cmd = fmt::format(
        "env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null LP_NUM_THREADS=2 "
        "timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' '{}' --data-dir '{}' --replay '{}' "
        "--screenshot '{}' --at 1 > '{}' 2>&1",
        MAKIRUN_EXE, (dir / "data").string(), (dir / "fs.json").string(), shot.string(),
        (dir / "out.txt").string());
    const int status = std::system(cmd.c_str());
    const std::string out = ModesRead(dir / "out.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    ASSERT_TRUE(fs::exists(shot)) << out;
    int w = 0, h = 0, comp = 0;
    unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &comp, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // The window was 540 wide and centred: its old right edge is at 910. Beyond it, nothing
    // drawn reads as pure black.
    int black = 0, total = 0;
    for (int y = 0; y < h; y += 4)
        for (int x = 960; x < w; x += 4, ++total) {
            const unsigned char* p = px + 3 * (y * w + x);
            if (p[0] + p[1] + p[2] < 8) ++black;
        }
    stbi_image_free(px);
    EXPECT_LT(black, total / 20) << black << " of " << total << " samples are black\n" << out;
}

// The window made full screen at run time on a landscape display (1280 x 1024, as a desktop
// monitor is): the main menu of level 3 keeps its portrait layout in a frame 576 px wide at the
// middle (352 to 928), TAP TO PLAY on its pill above the two upgrade buttons, the doors high on
// either side; beside the frame the level's sea.
TEST(DesktopModes, FullScreenOnALandscapeDisplayKeepsTheMenuInAPortraitFrame) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path dir = ModesDir("landscape");
    Zanfor::Save save = test::TablesZeroAndTwoSave();
    save.LevelId = 3;
    ASSERT_TRUE(test::WriteSave(dir / "data", save));
    std::ofstream(dir / "fs.json") << R"({"steps": [{"wait": 0.5}, {"key": "f11"}]})";
    const fs::path shot = dir / "shot.png";
    const std::string cmd = fmt::format(
        "env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null LP_NUM_THREADS=2 "
        "timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' '{}' --data-dir '{}' --replay '{}' "
        "--screenshot '{}' --at 3 > '{}' 2>&1",
        MAKIRUN_EXE, (dir / "data").string(), (dir / "fs.json").string(), shot.string(),
        (dir / "out.txt").string());
    const int status = std::system(cmd.c_str());
    const std::string out = ModesRead(dir / "out.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    int w = 0, h = 0, comp = 0;
    unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &comp, 3);
    ASSERT_NE(px, nullptr) << out;
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 1024);
    // A region of the 540 x 960 portrait menu, scaled into the frame; the share that passes.
    auto share = [&](int x0, int y0, int x1, int y1, auto&& is) {
        const float s = 576.0f / 540.0f;
        int n = 0, total = 0;
        for (int y = static_cast<int>(y0 * s); y < static_cast<int>(y1 * s); ++y)
            for (int x = static_cast<int>(352 + x0 * s); x < static_cast<int>(352 + x1 * s);
                 ++x, ++total) {
                const unsigned char* p = px + 3 * (y * w + x);
                if (is(p[0], p[1], p[2])) ++n;
            }
        return static_cast<float>(n) / static_cast<float>(total);
    };
    auto navy = [](int r, int g, int b) { return r < 80 && g < 85 && b < 100 && b > r + 8; };
    auto white = [](int r, int g, int b) { return r > 225 && g > 225 && b > 225; };
    auto card = [](int r, int g, int b) {
        return (r > 110 && r > g + 30 && g > b + 15) || (g > 70 && g > r + 30 && g > b + 10);
    };
    auto purple = [](int r, int g, int b) { return b > 150 && r > 100 && g < 120 && b > g + 60; };
    auto sea = [](int r, int g, int b) { return b > 150 && b > r + 60 && g > r + 20; };
    EXPECT_GT(share(130, 655, 170, 705, navy), 0.6f) << "the hint's pill\n" << out;
    EXPECT_GT(share(175, 665, 365, 695, white), 0.12f) << "TAP TO PLAY";
    EXPECT_GT(share(150, 800, 245, 860, card), 0.5f) << "the roll upgrade below it";
    EXPECT_GT(share(295, 800, 390, 860, card), 0.5f) << "the income upgrade";
    EXPECT_GT(share(25, 240, 125, 350, purple), 0.5f) << "SHOP";
    EXPECT_EQ(share(130, 240, 410, 350, card), 0.0f) << "nothing between the doors";
    EXPECT_GT(share(-330, 0, -10, 960, sea), 0.3f) << "the sea beside the frame";
    stbi_image_free(px);
}

// An OpenAL Soft that finds no device (its only backend pointed at a PCM that does not exist):
// the one line of ours, none of OpenAL's or ALSA's own, and the game runs on.
TEST(DesktopModes, NoSoundDeviceIsOneClearLine) {
    const fs::path dir = ModesDir("audio");
    std::ofstream(dir / "alsoft.conf")
        << "[general]\ndrivers=alsa\n[alsa]\ndevice=makirun_no_such_device\n";
    const int rc = ModesRun(fmt::format("ALSOFT_CONF='{}'", (dir / "alsoft.conf").string()),
                            fmt::format("--data-dir '{}' --screenshot '{}' --at 0.2",
                                        (dir / "data").string(), (dir / "shot.png").string()),
                            dir);
    const std::string err = ModesRead(dir / "err.txt");
    ASSERT_EQ(rc, 0) << err;
    const std::string line = "audio: no output device; sound is off\n";
    const size_t at = err.find(line);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find(line, at + 1), std::string::npos) << "said once\n" << err;
    for (const char* noise : {"ALSA lib", "AL lib", "Out of Memory"})
        EXPECT_EQ(err.find(noise), std::string::npos) << noise << "\n" << err;
}

#endif
