// Color: linear RGBA in 0..1, as authored content and materials carry it.
#pragma once

#include <glm/glm.hpp>

namespace engine {

// Holds a colour as four floats, opaque white by default, and converts it to and from glm vectors.
// No constructor or conversion clamps, so values outside 0..1 pass through unchanged.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color(const glm::vec4& v) : r(v.r), g(v.g), b(v.b), a(v.a) {}
    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    glm::vec3 ToVec3() const { return {r, g, b}; }
    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Alpha is blended like the other channels, and t is not clamped: from 0.2 to 0.6, t = 0.5
    // gives 0.4 and t = 2 gives 1.0.
    static Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};

}  // namespace engine
