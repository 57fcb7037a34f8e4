// Pictures of the first level in play, from the game binary replaying a tap offscreen: during
// the rice stretch nothing of the runner's price tag hides the road ahead, and at the moment the
// roll hits the first spike the spike's blades are out beside the board, not standing through it.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/DataFolder.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;
};

// Rows from the top, as the PNG holds them.
struct Shot {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    Rgb At(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F&& is) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
                if (is(At(x, y))) ++n;
        return n;
    }
};

// The tag's backing (material "Banner", #073b4c) lit or shaded: dark, blue-green over red.
bool BannerLike(Rgb p) {
    return p.r < 40 && p.g > p.r + 20 && p.b > p.r + 30 && p.b < 140 && p.g < 110;
}
// Spike metal (#b8c0c8, shiny): light grey leaning blue; neither the tan road nor the sky.
bool MetalLike(Rgb p) {
    const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
    return p.b >= p.r && p.b >= p.g && hi > 110 && hi - lo < 45;
}

// The first level, a tap at 2.5 s, the picture at `at` seconds of game time.
Shot Play(float at) {
    const fs::path dir =
        fs::path(::testing::TempDir()) / fmt::format("makirun-run-pic-{}-{}", getpid(), at);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream script(dir / "tap.script.json");
        script << R"({"dt": 0.0166667, "seed": 1, "steps": [{"wait": 2.5},
            {"pointerDown": [0.5, 0.5]}, {"pointerUp": true}, {"wait": 30}]})";
    }
    const fs::path png = dir / "shot.png";
    const std::string cmd = fmt::format(
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "
        "LP_NUM_THREADS=2 '{}' --data-dir '{}' --replay '{}' --screenshot '{}' --at {} > '{}' "
        "2>&1",
        MAKIRUN_EXE, (dir / "data").string(), (dir / "tap.script.json").string(), png.string(), at,
        (dir / "game.log").string());
    const int status = std::system(cmd.c_str());
    std::string log;
    platform::ReadFile(dir / "game.log", log);
    Shot shot;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    int comp = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &shot.w, &shot.h, &comp, 4);
    EXPECT_NE(data, nullptr) << log;
    if (!data) return shot;
    shot.px.assign(data, data + static_cast<size_t>(shot.w) * shot.h * 4);
    stbi_image_free(data);
    fs::remove_all(dir);
    return shot;
}

// At 4 s the runner is well into the rice: the tag is not shown before the second stretch, so
// neither is the slab behind its text, which would stand just above the roll (some 14 000
// pixels there).
TEST(RunPicture, TheRiceStretchShowsNoPriceTagSlab) {
    const Shot s = Play(4.0f);
    ASSERT_EQ(s.w, 540);
    EXPECT_LT(s.Count(160, 340, 380, 430, BannerLike), 100) << "above the roll";
}

// At 5.15 s the board has just run onto the first spike (it stands on the road's middle): its
// blades are out on both sides of the board, in the board's rows, where otherwise only road
// shows; the board itself lies between x 195 and 345 on screen.
TEST(RunPicture, ASpikeHitThrowsTheBladesOutBesideTheBoard) {
    const Shot s = Play(5.15f);
    ASSERT_EQ(s.w, 540);
    const int left = s.Count(120, 460, 195, 540, MetalLike);
    const int right = s.Count(345, 460, 420, 540, MetalLike);
    EXPECT_GT(left, 150);
    EXPECT_GT(right, 150);
}

}  // namespace

#endif
