// Pictures of the HUD from the game binary replaying taps offscreen at 540 x 960: during a run
// the coin and the white numbers sit in their dark pills at the top; on a first play the
// tutorial's hand and its card stand at the bottom, and are gone once a tap has ended it.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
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

bool White(Rgb p) {
    return p.r > 235 && p.g > 235 && p.b > 235;
}
bool Gold(Rgb p) {
    return p.r > 200 && p.g > 140 && p.g < 220 && p.b < 90;
}

// The first level: a tap to start at 2.5 s, `taps` more a second apart, the picture at `at`.
Shot Play(int taps, float at) {
    const fs::path dir = fs::path(::testing::TempDir()) /
                         fmt::format("makirun-hud-pic-{}-{}-{}", getpid(), taps, at);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::string steps = R"({"wait": 2.5}, {"pointerDown": [0.5, 0.5]}, {"pointerUp": true})";
        for (int i = 0; i < taps; ++i)
            steps += R"(, {"wait": 1.0}, {"pointerDown": [0.5, 0.5]}, {"pointerUp": true})";
        std::ofstream(dir / "taps.script.json")
            << R"({"dt": 0.0166667, "seed": 1, "steps": [)" << steps << R"(, {"wait": 30}]})";
    }
    const fs::path png = dir / "shot.png";
    const std::string cmd = fmt::format(
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "
        "LP_NUM_THREADS=2 '{}' --data-dir '{}' --replay '{}' --screenshot '{}' --at {} > '{}' "
        "2>&1",
        MAKIRUN_EXE, (dir / "data").string(), (dir / "taps.script.json").string(), png.string(), at,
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

// Regions of a 540 x 960 picture (the layout is 1080 x 1920 halved), rows from the top.
struct Box {
    int x0, y0, x1, y1;
};
constexpr Box kCoin{265, 32, 325, 82};
constexpr Box kBalanceDigits{360, 32, 500, 82};
constexpr Box kLevelTitle{180, 112, 360, 162};
constexpr Box kHand{150, 780, 390, 950};
constexpr Box kCard{40, 675, 500, 770};

template <class F>
int In(const Shot& s, Box b, F&& is) {
    return s.Count(b.x0, b.y0, b.x1, b.y1, is);
}

TEST(HudPicture, ARunShowsTheCoinBalanceAndLevelAndNoTutorialOnceTapped) {
    const Shot shot = Play(1, 8.0f);
    ASSERT_EQ(shot.w, 540);
    EXPECT_GT(In(shot, kCoin, Gold), 1200) << "the coin beside the balance";
    EXPECT_GT(In(shot, kBalanceDigits, White), 250) << "the digits of 100";
    EXPECT_GT(In(shot, kLevelTitle, White), 400) << "\"Level 1\"";
    EXPECT_LT(In(shot, kHand, White), 300) << "the hand is gone";
}

TEST(HudPicture, AFirstPlayShowsTheSweepingHandAndItsCard) {
    const Shot shot = Play(0, 4.0f);
    ASSERT_EQ(shot.w, 540);
    EXPECT_GT(In(shot, kHand, White), 2500) << "the white hand at the bottom";
    EXPECT_GT(In(shot, kCard, White), 800) << "the card's white words";
    EXPECT_GT(In(shot, kCoin, Gold), 1200) << "the HUD is there too";
}

}  // namespace

#endif
