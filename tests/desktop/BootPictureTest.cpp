// The first pictures of the main menu as the live window draws them, one a frame, from the game
// binary offscreen with a replayed F12: from the very first frame in which the menu shows, the
// level's road lies under it, seen from the level's own camera (the picture used to swing in
// from the loading screen's camera for half a second, over a tilted sea with no road).
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/FreshDir.h"
#include "tests/support/ReplayShot.h"

namespace {

namespace fs = std::filesystem;
using test::Rgb;
using test::Shot;

// The road's sand colour, lit.
bool RoadSand(Rgb p) {
    return p.r > 215 && p.g > 190 && p.g < 235 && p.b > 150 && p.b < 200;
}

// The live window (no --screenshot: every frame is drawn, as a player sees it) with F12 pressed
// after `wait` seconds; the picture F12 wrote into the data folder. A window's replay has no
// end of its own: the window is closed (SIGTERM, as a desktop closes it) a few seconds in.
Shot LiveShot(float wait) {
    const fs::path dir = test::FreshDir(fmt::format("boot-live-{}", wait));
    std::ofstream(dir / "live.json") << fmt::format(
        R"({{"dt": 0.0166667, "seed": 1, "steps": [{{"wait": {}}}, {{"key": "f12"}}]}})", wait);
    const std::string cmd = fmt::format(
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "
        "LP_NUM_THREADS=2 timeout 5 '{}' --data-dir '{}' --replay '{}' > '{}' 2>&1",
        MAKIRUN_EXE, (dir / "data").string(), (dir / "live.json").string(),
        (dir / "out.txt").string());
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 124))
        << cmd;
    Shot shot;
    for (const auto& e : fs::directory_iterator(dir / "data")) {
        if (!e.path().filename().string().starts_with("screenshot-")) continue;
        int comp = 0;
        unsigned char* px = stbi_load(e.path().string().c_str(), &shot.w, &shot.h, &comp, 4);
        if (!px) continue;
        shot.px.assign(px, px + static_cast<size_t>(shot.w) * shot.h * 4);
        stbi_image_free(px);
    }
    EXPECT_FALSE(shot.px.empty()) << "no screenshot in " << dir;
    return shot;
}

// The loading screen holds until 1.27 s; the menu comes up in the next frame. Pictures in its
// first frames and through the half second a camera change takes to ease in.
TEST(BootPicture, TheFirstPicturesOfTheMenuShowTheRoad) {
    for (float wait : {1.28f, 1.4f, 1.6f}) {
        const Shot shot = LiveShot(wait);
        ASSERT_EQ(shot.w, 540) << wait;
        // The road runs from the foot of the picture to the horizon: most of the lower two
        // thirds (some 270 000 pixels; the loading screen has none of it).
        EXPECT_GT(shot.Count(0, 300, 540, 960, RoadSand), 200000) << "after " << wait << " s";
    }
}

}  // namespace

#endif
