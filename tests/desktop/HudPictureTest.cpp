// Pictures of the HUD from the game binary replaying taps offscreen at 540 x 960: during a run
// the coin and the white numbers sit in their dark pills at the top; on a first play the
// tutorial's hand and its card stand at the bottom, and are gone once a tap has ended it.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ReplayShot.h"

namespace {

using test::Rgb;
using test::Shot;

bool White(Rgb p) {
    return p.r > 235 && p.g > 235 && p.b > 235;
}
bool Gold(Rgb p) {
    return p.r > 200 && p.g > 140 && p.g < 220 && p.b < 90;
}

// The first level: a tap to start at 2.5 s, `taps` more a second apart, the picture at `at`.
Shot Play(int taps, float at) {
    std::string steps = R"({"wait": 2.5}, {"pointerDown": [0.5, 0.5]}, {"pointerUp": true})";
    for (int i = 0; i < taps; ++i)
        steps += R"(, {"wait": 1.0}, {"pointerDown": [0.5, 0.5]}, {"pointerUp": true})";
    return test::ReplayShot(
        fmt::format("hud-pic-{}", taps),
        R"({"dt": 0.0166667, "seed": 1, "steps": [)" + steps + R"(, {"wait": 30}]})", at);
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
