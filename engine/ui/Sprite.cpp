/*
 * Paints a sprite's shapes into RGBA pixels on the CPU. For each shape in list order, Rasterize
 * asks Distance how far every pixel centre is from the edge, turns that into coverage and blends
 * the colour over what is there. ToTexture wraps the bytes in a new Texture2D, which PixelAt reads
 * back. Nothing is cached, so each call repeats the work for all pixels and shapes.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kSpritePi = 3.14159265f;

float RoundedBox(glm::vec2 p, glm::vec2 lo, glm::vec2 hi, float r) {
    const glm::vec2 c = (lo + hi) * 0.5f;
    const glm::vec2 half = (hi - lo) * 0.5f;
    // A radius above half the shorter side is cut down to it, which gives fully round ends.
    r = std::min(r, std::min(half.x, half.y));
    // q is measured from the centre of the corner's arc. Box 0 to 10, r = 2 and p = (5, 9) give q
    // = (-3, 1) and a distance of 1 - 2 = -1, one pixel inside.
    const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // The clamp makes points beyond an end measure to that end. A segment of no length acts as the
    // point a.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Signed distance in pixels (negative inside) of pixel centre p to a shape scaled to w x h.
float Distance(const Shape& s, glm::vec2 p, float w, float h) {
    const glm::vec2 scale(w, h);
    // Positions scale with each side, but radii and thicknesses with the shorter one, so round
    // corners stay round in a wide sprite.
    const float unit = std::min(w, h);
    switch (s.kind) {
        case ShapeKind::RoundedRect:
        case ShapeKind::Gradient:
            return RoundedBox(p, s.a * scale, s.b * scale, s.radius * unit);
        case ShapeKind::Ellipse: {
            // The floor keeps a zero radius from dividing by zero below.
            const glm::vec2 r = glm::max(s.b * scale, glm::vec2(1e-3f));
            const glm::vec2 q = (p - s.a * scale) / r;
            // Exact for a circle, an estimate for other ellipses.
            return (glm::length(q) - 1.0f) * std::min(r.x, r.y);
        }
        case ShapeKind::Ring: {
            const glm::vec2 d = p - s.a * scale;
            float dist = std::fabs(glm::length(d) - s.radius * unit) - s.thickness * unit * 0.5f;
            if (s.b.x != s.b.y) {
                float ang = std::atan2(d.y, d.x) * 180.0f / kSpritePi;
                // atan2 gives -180 to 180, so the angle is moved by whole turns into [lo, lo +
                // 360). For an arc from 270 to 450, a point at 0 becomes 360 and counts as inside.
                float lo = s.b.x, hi = s.b.y;
                while (ang < lo) ang += 360.0f;
                while (ang >= lo + 360.0f) ang -= 360.0f;
                if (ang > hi) {
                    // Outside the arc: distance to the nearer end cap.
                    auto capAt = [&](float deg) {
                        const float rad = deg * kSpritePi / 180.0f;
                        return s.a * scale +
                               glm::vec2(std::cos(rad), std::sin(rad)) * s.radius * unit;
                    };
                    // Half the thickness around each end point gives the arc round caps.
                    dist = std::min(glm::length(p - capAt(lo)), glm::length(p - capAt(hi))) -
                           s.thickness * unit * 0.5f;
                }
            }
            return dist;
        }
        case ShapeKind::Capsule:
            return Segment(p, s.a * scale, s.b * scale) - s.thickness * unit * 0.5f;
        case ShapeKind::Triangle: {
            const glm::vec2 a = s.a * scale, b = s.b * scale, c = s.c * scale;
            const float edge = std::min({Segment(p, a, b), Segment(p, b, c), Segment(p, c, a)});
            const float s1 = Cross(b - a, p - a), s2 = Cross(c - b, p - b),
                        s3 = Cross(a - c, p - c);
            // Three cross products of one sign mean inside; accepting either sign lets the corners
            // be listed in either direction.
            const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
            return inside ? -edge : edge;
        }
    }
    // So far away that coverage is zero and nothing is drawn.
    return 1e9f;
}

}  // namespace

std::vector<uint8_t> Sprite::Rasterize(int w, int h) const {
    w = std::max(1, w);
    h = std::max(1, h);
    std::vector<glm::vec4> acc(static_cast<size_t>(w) * static_cast<size_t>(h), glm::vec4(0.0f));
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (const Shape& s : shapes) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Row 0 is the top; shapes are authored with y up.
                const glm::vec2 p(static_cast<float>(x) + 0.5f,
                                  fh - (static_cast<float>(y) + 0.5f));
                // Gives a soft edge one pixel wide: a centre on the edge gets 0.5, half a pixel
                // inside gets 1, half a pixel outside gets 0.
                const float coverage = std::clamp(0.5f - Distance(s, p, fw, fh), 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                Color col = s.color;
                if (s.kind == ShapeKind::Gradient) {
                    const float span = (s.b.x - s.a.x) * fw;
                    // Runs from the box's left side to its right; a box of no width uses the first
                    // colour.
                    const float t =
                        span > 0 ? std::clamp((p.x - s.a.x * fw) / span, 0.0f, 1.0f) : 0.0f;
                    col = Color::Lerp(s.color, s.color2, t);
                }
                const float a = col.a * coverage;
                glm::vec4& dst =
                    acc[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                // Blends the new colour over the old. Colours are stored unmultiplied, so the
                // weighted sum is divided by the new alpha: 0.5 over 0.5 gives 0.75. The check
                // below avoids dividing by zero.
                const float outA = a + dst.a * (1.0f - a);
                if (outA <= 0.0f) continue;
                const glm::vec3 rgb =
                    (glm::vec3(col.r, col.g, col.b) * a + glm::vec3(dst) * dst.a * (1.0f - a)) /
                    outA;
                dst = glm::vec4(rgb, outA);
            }
    }
    // Rounded to bytes only here, so overlapping shapes add no rounding errors. The clamp keeps
    // the value within a byte: 0.5 becomes 128.
    std::vector<uint8_t> out(acc.size() * 4);
    for (size_t i = 0; i < acc.size(); ++i)
        for (int c = 0; c < 4; ++c)
            out[i * 4 + static_cast<size_t>(c)] =
                static_cast<uint8_t>(std::lround(std::clamp(acc[i][c], 0.0f, 1.0f) * 255.0f));
    return out;
}

std::shared_ptr<Texture2D> Sprite::ToTexture() const {
    auto t = std::make_shared<Texture2D>();
    t->name = name;
    t->width = width;
    t->height = height;
    t->pixels = Rasterize();
    return t;
}

Color Texture2D::PixelAt(int x, int y) const {
    // Points outside the picture read as clear, so callers need no bounds check.
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    // Four bytes per pixel, row by row: (2, 1) in a picture 64 wide starts at (64 + 2) * 4 = 264.
    // pixels must hold width * height * 4 bytes.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f,
            pixels[i + 3] / 255.0f};
}

}  // namespace engine
