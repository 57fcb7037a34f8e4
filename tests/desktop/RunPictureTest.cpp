// Pictures of the first level in play, from the game binary replaying a tap offscreen: during
// the rice stretch nothing of the runner's price tag hides the road ahead, and at the moment the
// roll hits the first spike the spike's blades are out beside the board, not standing through it.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/ReplayShot.h"

namespace {

using test::Rgb;
using test::Shot;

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
    return test::ReplayShot("run-pic", R"({"dt": 0.0166667, "seed": 1, "steps": [{"wait": 2.5},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true}, {"wait": 30}]})",
                            at);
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
