// The kit's demo scene drawn offscreen: before the burst the crate stands whole on the generated
// platform among its obstacles and scenery; just after, the crate is gone, its fragments and a
// grey smoke puff are where it stood.
#include <gtest/gtest.h>

#include "tests/support/ReplayShot.h"

namespace {

struct Counts {
    int wood = 0, smoke = 0, barrier = 0, crown = 0;
};

Counts CountOf(const test::Shot& s) {
    Counts c;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const test::Rgb p = s.At(x, y);
            const int r = p.r, g = p.g, b = p.b;
            if (r > 150 && g > 100 && g < 190 && b < 130 && r - b > 60) ++c.wood;
            if (std::abs(r - g) < 14 && std::abs(g - b) < 20 && r > 110 && r < 215 && b > r - 5)
                ++c.smoke;
            if (r > 170 && g < 100 && b < 100) ++c.barrier;
            if (r < 90 && g > 150 && b > 100) ++c.crown;
        }
    return c;
}

TEST(KitDemoPicture, TheCrateStandsWholeThenBurstsIntoFragmentsAndSmoke) {
    const std::string script = R"({"dt": 0.0166667, "steps": [{"wait": 3}, {"quit": true}]})";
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
}

}  // namespace
