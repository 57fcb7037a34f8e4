// Pictures of the kit's example level from the game binary at 540 x 960: after two taps on the
// green figure the HUD's bar is two fifths green; the green figure stands left with its "Tap me!"
// label, the red one right with "Don't tap", both labels white on a dark pill. A third picture
// after the fifth tap: the green figure has shrunk away and the level-complete screen is up.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ReplayShot.h"

namespace {

using test::Rgb;
using test::Shot;
using test::White;

const std::string kLevelFlag =
    std::string("--level '") + MAKIRUN_SOURCE_CONTENT_DIR + "/prefabs/example/ExampleLevel.json'";

bool Teal(Rgb p) {
    return p.g > 150 && p.g > p.r + 80 && p.g > p.b + 25;
}
bool Crimson(Rgb p) {
    return p.r > 170 && p.g < 110 && p.b < 140 && p.r > p.b + 60;
}
bool BarGreen(Rgb p) {
    return p.g > 180 && p.r < 170 && p.b < 130;
}

std::string Taps(int n) {
    std::string s = R"({"dt": 0.0166667, "seed": 1, "steps": [
        {"wait": 2.5}, {"pointerDown": [0.5, 0.5]}, {"pointerUp": true}, {"wait": 0.6}, )";
    for (int i = 0; i < n; ++i)
        s += R"({"pointerDown": [0.3, 0.4]}, {"pointerUp": true}, {"wait": 0.1}, )";
    return s + R"({"wait": 5}]})";
}

TEST(ExampleLevelPicture, TwoTapsFillTwoFifthsOfTheBarBesideBothLabelledFigures) {
    const Shot shot = test::ReplayShot("example-two", Taps(2), 4.5f, kLevelFlag);
    ASSERT_EQ(shot.w, 540);
    EXPECT_GT(shot.Count(90, 430, 190, 590, Teal), 8000) << "the green figure, left";
    EXPECT_EQ(shot.Count(300, 430, 460, 590, Teal), 0);
    EXPECT_GT(shot.Count(350, 430, 450, 590, Crimson), 8000) << "the red figure, right";
    EXPECT_GT(shot.Count(50, 300, 230, 345, White), 500) << "Tap me!";
    EXPECT_GT(shot.Count(310, 300, 495, 345, White), 500) << "Don't tap";
    // The bar runs from x 155 to 385: two fifths green, the rest dark.
    EXPECT_GT(shot.Count(160, 180, 240, 200, BarGreen), 1200) << "the first two fifths";
    EXPECT_EQ(shot.Count(260, 180, 380, 200, BarGreen), 0) << "the rest still empty";
}

TEST(ExampleLevelPicture, TheFifthTapShrinksTheFigureAwayAndCompletesTheLevel) {
    const Shot shot = test::ReplayShot("example-five", Taps(5), 6.0f, kLevelFlag);
    ASSERT_EQ(shot.w, 540);
    EXPECT_LT(shot.Count(90, 430, 190, 590, Teal), 200) << "the green figure is gone";
    EXPECT_GT(shot.Count(0, 0, 540, 960, White), 3000) << "the end screen's captions";
}

}  // namespace

#endif
