// The kit's demo scene drawn offscreen: before the burst the crate stands whole on the generated
// platform among its obstacles and scenery; just after, the crate is gone, its fragments and a
// grey smoke puff are where it stood; the figure beside it walks on, stands cheering, and is
// knocked down.
#include <gtest/gtest.h>

#include "tests/support/ReplayShot.h"

namespace {

struct Counts {
    int wood = 0, smoke = 0, barrier = 0, crown = 0;
    int shirt = 0;
    long shirtY = 0;  // sum of the shirt's rows, for its height on screen
};

Counts CountOf(const test::Shot& s) {
    Counts c;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const test::Rgb p = s.At(x, y);
            const int r = p.r, g = p.g, b = p.b;
            if (r > 150 && g > 100 && g < 190 && b < 130 && r - b > 60) ++c.wood;
            // The bluish grey of the smoke, darker than the shirt.
            if (std::abs(r - g) < 14 && b - r >= 4 && b - r <= 24 && r > 100 && r < 200) ++c.smoke;
            if (r > 170 && g < 100 && b < 100) ++c.barrier;
            if (r < 90 && g > 150 && b > 100) ++c.crown;
            // The figure's white shirt, below the sky.
            if (y > s.h / 3 && r > 225 && g > 225 && b > 235) {
                ++c.shirt;
                c.shirtY += y;
            }
        }
    return c;
}

TEST(KitDemoPicture, TheCrateBurstsWhileTheFigureRunsOnAndIsKnockedDown) {
    const std::string script = R"({"dt": 0.0166667, "steps": [{"wait": 7}, {"quit": true}]})";
    const test::Shot before = test::ReplayShot("kit_demo", script, 0.3f, "--scene kit_demo");
    const test::Shot after = test::ReplayShot("kit_demo", script, 0.75f, "--scene kit_demo");
    ASSERT_FALSE(before.px.empty());
    ASSERT_FALSE(after.px.empty());
    const Counts b = CountOf(before), a = CountOf(after);
    const int area = before.w * before.h;
    EXPECT_GT(b.wood, area / 400) << "the whole crate";
    EXPECT_LT(b.smoke, area / 1000) << "no smoke before the burst";
    EXPECT_GT(a.smoke, area / 200) << "the puff where the crate stood";
    EXPECT_GT(b.barrier, area / 500) << "the generated obstacles";
    EXPECT_GT(b.crown, area / 300) << "the generated trees";
    EXPECT_GT(b.shirt, area / 2000) << "the figure";
    // It has walked and run on up the track (further up the picture) by the time it cheers.
    const test::Shot cheer = test::ReplayShot("kit_demo", script, 4.5f, "--scene kit_demo");
    const Counts c = CountOf(cheer);
    ASSERT_GT(c.shirt, area / 2000) << "the figure, cheering";
    EXPECT_LT(c.shirtY / c.shirt, b.shirtY / b.shirt - 20);
    // Knocked over, it lies lower in the picture than it stood.
    const test::Shot down = test::ReplayShot("kit_demo", script, 6.5f, "--scene kit_demo");
    const Counts d = CountOf(down);
    ASSERT_GT(d.shirt, 0) << "the figure, lying";
    EXPECT_GT(d.shirtY / d.shirt, c.shirtY / c.shirt + 20);
}

}  // namespace
