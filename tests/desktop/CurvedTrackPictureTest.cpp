// Pictures of a run on a curved track (StartLevel03 bent into a gentle S, its elements placed
// along it), from the game binary replaying a tap offscreen: the cut pieces lie in a row on the
// road ahead of the station, the chain runs behind the hand through the bend, and at the bistro
// it waits on the road beside the tables.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/ReplayShot.h"

namespace {

using test::Rgb;
using test::Shot;

// A piece's nori wrap: near black, which nothing else on the road is (shadows are brown).
bool NoriLike(Rgb p) {
    return std::max({p.r, p.g, p.b}) < 50;
}

const std::string kCurved =
    std::string(MAKIRUN_TEST_DIR) + "/run/fixtures/curved_level/CurvedLevel03.json";

// A tap at 3 s, the picture at `at` seconds of game time.
Shot Play(float at) {
    return test::ReplayShot("curved-pic", R"({"dt": 0.0166667, "seed": 1, "steps": [{"wait": 3},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true}, {"wait": 60}]})",
                            at, "--level '" + kCurved + "'");
}

// At 13.5 s the knife is done and the hand is about to set off: the eight pieces lie ahead of it
// on the road, a little to either side of its middle (where the bend has carried the road on
// screen, as on the straight level).
TEST(CurvedTrackPicture, TheCutPiecesLieInARowOnTheRoadAhead) {
    const Shot s = Play(13.5f);
    ASSERT_EQ(s.w, 540);
    EXPECT_GT(s.Count(160, 230, 400, 380, NoriLike), 1500);
}

// At 17 s the chain runs through the bend: its pieces trail below the hand, down the middle.
TEST(CurvedTrackPicture, TheChainTrailsTheHandThroughTheBend) {
    const Shot s = Play(17.0f);
    ASSERT_EQ(s.w, 540);
    EXPECT_GT(s.Count(220, 560, 340, 960, NoriLike), 3000);
}

// At 33 s the runner waits at the bistro, on its bend: the chain stands on the road right of the
// tables, under the runner's price tag.
TEST(CurvedTrackPicture, TheChainWaitsOnTheRoadBesideTheBistro) {
    const Shot s = Play(33.0f);
    ASSERT_EQ(s.w, 540);
    EXPECT_GT(s.Count(400, 470, 500, 740, NoriLike), 1500);
}

}  // namespace

#endif
