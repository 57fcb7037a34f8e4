/*
 * Draws many numbers from a fixed seed to check the bounds of both Range overloads and the spread
 * of value, then seeds twice alike to check that the same calls give the same numbers.
 */
#include "engine/app/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;

TEST(Random, RangesFollowEngineSemanticsAndSeedsRepeat) {
    Random::InitState(42);
    std::set<int> ints;
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "an int range excludes its top";
        ints.insert(v);
        const float f = Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        lo = std::min(lo, Random::value());
        hi = std::max(hi, Random::value());
    }
    EXPECT_EQ(ints.size(), 3u);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    // An empty or reversed int range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);

    Random::InitState(9);
    const float a = Random::value();
    const int b = Random::Range(0, 1000);
    Random::InitState(9);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}
