// Vectors compared channel by channel, each within `tol`, so a failure names the channel.
#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

namespace test {

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace test
