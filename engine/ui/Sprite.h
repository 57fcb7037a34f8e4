// Sprite: a picture drawn by code, as a list of shape primitives.
//
// We ship no image files: every sprite is a small drawable description (rounded rectangles,
// ellipses, rings and arcs, gradient bars, capsules, triangles, painted in order) that the
// desktop renderer rasterises once and the tests read through the same CPU rasteriser, so both
// see the same pixels. Shape coordinates are fractions of the sprite (0..1, origin bottom
// left); radii and thicknesses are fractions of the shorter side.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/EnumNames.h"
#include "engine/scene/Color.h"

namespace engine {

enum class ShapeKind { RoundedRect, Ellipse, Ring, Gradient, Capsule, Triangle };

struct Shape {
    ShapeKind kind = ShapeKind::RoundedRect;
    // RoundedRect, Gradient: a = min corner, b = max corner. Ellipse: a = centre, b = radii.
    // Ring: a = centre, b = (start, end) degrees counter-clockwise from +x (equal: full ring).
    // Capsule: a to b. Triangle: a, b, c.
    glm::vec2 a{0.0f}, b{1.0f}, c{0.0f};
    float radius = 0.0f;     // corner radius, ring radius
    float thickness = 0.0f;  // ring and capsule width
    Color color = Color::white();
    Color color2 = Color::white();  // Gradient: colour at the right end
};

class Texture2D;

class Sprite : public Asset {
public:
    int width = 64, height = 64;  // pixels at which it is meant to be drawn
    glm::vec4 border{0.0f};       // left, bottom, right, top pixels kept unscaled (sliced)
    std::vector<Shape> shapes;

    // RGBA, 8 bits per channel, rows from the top, straight (not premultiplied) alpha.
    std::vector<uint8_t> Rasterize(int w, int h) const;
    std::vector<uint8_t> Rasterize() const { return Rasterize(width, height); }
    std::shared_ptr<Texture2D> ToTexture() const;
};

// A plain picture in memory (raw images show these).
class Texture2D : public Asset {
public:
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA, rows from the top
    Color PixelAt(int x, int yFromTop) const;
};

}  // namespace engine

MAKIRUN_ENUM(engine::ShapeKind, RoundedRect, Ellipse, Ring, Gradient, Capsule, Triangle)
