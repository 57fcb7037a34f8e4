// Pictures of the sixth starting level from the game binary, just after the runner has passed
// under the bobbing press in the road's middle: the press's rod, right behind the runner, does
// not stand over the roll, and the press itself, right under the camera, does not fill the foot
// of the picture with red.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/ReplayShot.h"
#include "tests/support/SampleSaves.h"

namespace {

using test::Rgb;
using test::Shot;

// The roll's nori: dark, leaning green (the rod's steel in front of it is a lighter grey).
bool RollNori(Rgb p) {
    return std::max({p.r, p.g, p.b}) < 95 && p.g >= p.r - 5;
}
// The press's red (SpikeBase).
bool PressSlabRed(Rgb p) {
    return p.r > 180 && p.g < 120 && p.b < 120;
}

// A player past the tutorial (its card would cover the foot of the picture) on StartLevel06,
// a tap at 2.5 s, the picture at `at` seconds.
Shot PastThePress(float at) {
    return test::ReplayShot(
        "sight-pic", R"({"dt": 0.0166667, "seed": 1, "steps": [{"wait": 2.5},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true}, {"wait": 30}]})",
        at, std::string("--level '") + MAKIRUN_SOURCE_CONTENT_DIR + "/levels/StartLevel06.json'",
        [](const std::filesystem::path& data) {
            ASSERT_TRUE(test::WriteSave(data, test::TablesZeroAndTwoSave()));
        });
}

TEST(SightPicture, ThePressJustPassedNeitherHidesTheRollNorFillsThePicture) {
    // 9.7 s: the press hangs a few units behind the runner, its rod on the line to the roll;
    // the roll's middle column lies around x 270, y 440 to 540 (about 1100 nori pixels).
    const Shot near = PastThePress(9.7f);
    ASSERT_EQ(near.w, 540);
    EXPECT_GT(near.Count(258, 440, 282, 540, RollNori), 600) << "the rod over the roll";
    // 10.0 s: the press is right under the camera, across the foot of the picture.
    const Shot under = PastThePress(10.0f);
    ASSERT_EQ(under.w, 540);
    EXPECT_LT(under.Count(0, 700, 540, 960, PressSlabRed), 2000) << "red across the foot";
}

}  // namespace

#endif
