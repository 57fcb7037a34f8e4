// The window's replay of held keys, as a player sees it at 540 x 960: a quarter second of the
// right arrow early in the first level moves the runner to the right of the road (the camera
// follows it, so the road's right edge comes nearer to the roll), and the first steer ends the
// tutorial: the card and the hand that a player who has not steered still sees are gone.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/ReplayShot.h"

namespace {

using test::Rgb;
using test::Shot;

bool Sea(Rgb p) {
    return p.b > p.r + 60;
}
// The tutorial card's dark backing over the road.
bool CardGrey(Rgb p) {
    return p.r > 90 && p.r < 145 && std::abs(p.r - p.g) < 15 && std::abs(p.g - p.b) < 20;
}

// The first level, tapped to start at 2.5 s, with `steer` steps 0.6 s later; pictured at 3.8 s.
Shot Play(const std::string& name, const std::string& steer) {
    return test::ReplayShot(name,
                            R"({"dt": 0.0166667, "seed": 1, "steps": [{"wait": 2.5},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true}, {"wait": 0.6})" +
                                steer + R"(, {"wait": 5}]})",
                            3.8f);
}

// Where the sea begins right of the road on a row through the roll.
int RoadRightEdge(const Shot& s, int y) {
    for (int x = s.w / 2; x < s.w; ++x)
        if (Sea(s.At(x, y))) return x;
    return s.w;
}

TEST(KeyboardPicture, AHeldArrowSteersTheRunnerAndEndsTheTutorial) {
    const Shot idle = Play("keys-pic-idle", "");
    const Shot steered =
        Play("keys-pic-right", R"(, {"keyDown": "right"}, {"wait": 0.25}, {"keyUp": "right"})");
    ASSERT_EQ(idle.w, 540);
    ASSERT_EQ(steered.w, 540);
    // A quarter second at a screen width a second is 2.5 road units: a good part of the road.
    const int row = 600;
    EXPECT_LT(RoadRightEdge(steered, row), RoadRightEdge(idle, row) - 40)
        << RoadRightEdge(steered, row) << " vs " << RoadRightEdge(idle, row);
    // The tutorial's card at the bottom, "Drag to steer".
    EXPECT_GT(idle.Count(60, 690, 480, 760, CardGrey), 15000) << "not yet steered";
    EXPECT_LT(steered.Count(60, 690, 480, 760, CardGrey), 500) << "ended by the first steer";
}

}  // namespace

#endif
