// A picture of the meta-progression demo scene from the game binary at 540 x 960, after two taps
// on +: the white title, the red - and green + either side of "Level 3" in white, and the cream
// table with the twelve labels dark on the left and the values orange on the right.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include "tests/support/ReplayShot.h"

namespace {

using test::Rgb;
using test::White;

bool MinusRed(Rgb p) {
    return p.r > 190 && p.g < 110 && p.b < 110;
}
bool PlusGreen(Rgb p) {
    return p.g > 130 && p.g > p.r + 60 && p.g > p.b + 40;
}
bool Dark(Rgb p) {
    return p.r < 90 && p.g < 90 && p.b < 100;
}
bool ValueOrange(Rgb p) {
    return p.r > 190 && p.g > 110 && p.g < 170 && p.b < 60;
}

TEST(MetaDemoPicture, TwoTapsOnPlusShowLevelThreeAndItsTable) {
    const test::Shot shot = test::ReplayShot("meta-demo", R"({"dt": 0.0166667, "seed": 1, "steps": [
        {"wait": 0.3}, {"pointerDown": [0.815, 0.823]}, {"pointerUp": true}, {"wait": 0.2},
        {"pointerDown": [0.815, 0.823]}, {"pointerUp": true}, {"wait": 3}]})",
                                             1.2f, "--scene meta_demo");
    ASSERT_EQ(shot.w, 540);
    EXPECT_GT(shot.Count(70, 50, 470, 100, White), 1500) << "Meta progression";
    EXPECT_GT(shot.Count(62, 133, 137, 207, MinusRed), 3500) << "-";
    EXPECT_GT(shot.Count(402, 133, 477, 207, PlusGreen), 3500) << "+";
    EXPECT_GT(shot.Count(190, 150, 350, 190, White), 800) << "Level 3";
    EXPECT_GT(shot.Count(60, 320, 340, 770, Dark), 6000) << "the labels";
    EXPECT_GT(shot.Count(370, 320, 480, 770, ValueOrange), 1500) << "the values";
    EXPECT_EQ(shot.Count(370, 320, 480, 770, Dark), 0) << "labels and values keep apart";
}

}  // namespace

#endif
