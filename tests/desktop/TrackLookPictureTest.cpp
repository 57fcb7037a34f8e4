// Pictures of the track as a player meets it, from the game binary replaying a tap offscreen: at
// the start view the board stands on road down to the bottom of the screen (no water under the
// start), on the gates level each gate shows its "+1" in white on its glowing blue panel, and the
// sauce pool's sign stays clear of the runner's price tag.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "tests/support/ReplayShot.h"

namespace {

using test::NearWhite;
using test::Rgb;

const char* kTap = R"({"dt": 0.0166667, "seed": 1, "steps": [{"wait": 2.5},
    {"pointerDown": [0.5, 0.5]}, {"pointerUp": true}, {"wait": 30}]})";

// The road's cream, lit or in shade: warm, red over green over blue.
bool RoadLike(Rgb p) {
    return p.r > 150 && p.r >= p.g && p.g > p.b && p.r - p.b > 30;
}
// The sea: blue over red.
bool WaterLike(Rgb p) {
    return p.b > p.r + 40;
}
// A gate's glowing panel: a clear blue.
bool GateBlue(Rgb p) {
    return p.b > 180 && p.b > p.r + 60 && p.g > p.r;
}

TEST(TrackLookPicture, TheStartViewStandsOnRoadDownToTheBottomOfTheScreen) {
    const test::Shot s = test::ReplayShot("start-view", kTap, 2.3f);
    ASSERT_EQ(s.w, 540);
    const int rows = 960 - 720, area = s.w * rows;
    EXPECT_GT(s.Count(0, 720, s.w, 960, RoadLike), area * 8 / 10) << "road under the start";
    EXPECT_LT(s.Count(0, 720, s.w, 960, WaterLike), area / 50) << "water under the start";
}

TEST(TrackLookPicture, GatesShowTheirLabelOnAGlowingPanel) {
    const test::Shot s = test::ReplayShot(
        "gates", kTap, 19.0f,
        fmt::format("--level '{}/levels/StartLevel03.json'", MAKIRUN_SOURCE_CONTENT_DIR));
    ASSERT_EQ(s.w, 540);
    // The nearer gate on the left, some 100 x 90 pixels around (200, 260) at this moment.
    const int blue = s.Count(150, 215, 250, 305, GateBlue);
    const int ink = s.Count(170, 235, 230, 275, NearWhite);
    EXPECT_GT(blue, 2500) << "the gate's panel";
    EXPECT_GT(ink, 60) << "its \"+1\"";
}

// On the level with every station, while the runner's hand and its price tag pass through the
// sauce pool (from about 17.8 s), the pool's white SAUCE stays readable above the tag (hidden
// behind it, only a sliver of its letters showed): the tag's gold digits are all that is written
// in the middle of the view besides it.
TEST(TrackLookPicture, TheSauceSignShowsAboveThePriceTagWhileTheChainPassesThePool) {
    const std::string level =
        fmt::format("--level '{}/levels/StartLevel04.json'", MAKIRUN_SOURCE_CONTENT_DIR);
    for (const float at : {17.85f, 18.0f, 18.15f}) {
        const test::Shot s = test::ReplayShot("sauce-sign", kTap, at, level);
        ASSERT_EQ(s.w, 540);
        // The middle of the view above the hand, from the tag up past the sign.
        const int letters = s.Count(150, 250, 390, 500, test::White);
        EXPECT_GT(letters, 680) << "SAUCE at " << at << " s";
    }
}

}  // namespace

#endif
