/*
 * Decides which points of a filled image are drawn. FillCovers settles the plain cases first, then
 * compares the point with the fill amount: by its coordinate for bars, or by the share of the
 * sweep that Turn measures for radial fills.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;

// Angle in [0, 1) of a turn from `zero` (radians), going clockwise or not.
float Turn(glm::vec2 d, float zero, bool clockwise) {
    float a = std::atan2(d.y, d.x) - zero;
    if (clockwise) a = -a;
    // fmod keeps the sign of its first argument, so negative angles still need a full turn added.
    a = std::fmod(a, 2.0f * kPi);
    if (a < 0) a += 2.0f * kPi;
    return a / (2.0f * kPi);
}
}  // namespace

bool Image::FillCovers(glm::vec2 uv) const {
    if (type != ImageType::Filled) return true;
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    // Needed before the comparisons: with f = 0, `uv.x <= f` would still draw the points at x = 0.
    if (f <= 0.0f) return false;
    if (f >= 1.0f) return true;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            return fillOrigin == 1 ? uv.x >= 1.0f - f : uv.x <= f;
        case FillMethod::Vertical:
            return fillOrigin == 1 ? uv.y >= 1.0f - f : uv.y <= f;
        case FillMethod::Radial360: {
            static const float zeros[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
            // The mask keeps the index within the table for any fillOrigin: 5 becomes 1.
            return Turn(uv - glm::vec2(0.5f), zeros[fillOrigin & 3], fillClockwise) <= f;
        }
        case FillMethod::Radial180: {
            // Half a turn around the middle of the origin edge.
            static const glm::vec2 centres[4] = {
                {0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
            static const float zeros[4] = {kPi, kPi / 2, 0.0f, -kPi / 2};
            const int o = fillOrigin & 3;
            // The rectangle spans half a turn seen from an edge's middle, hence the factor 2.
            // Origin 0, clockwise, starts at the left: uv (0.5, 0.5) is a quarter turn on, 0.25 *
            // 2 = 0.5, so it is drawn from f = 0.5.
            return Turn(uv - centres[o], zeros[o], fillClockwise) * 2.0f <= f;
        }
        case FillMethod::Radial90: {
            static const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float zeros[4] = {kPi / 2, 0.0f, -kPi / 2, kPi};
            const int o = fillOrigin & 3;
            // Seen from a corner the rectangle spans a quarter turn, so the share is scaled by 4.
            return Turn(uv - corners[o], zeros[o], fillClockwise) * 4.0f <= f;
        }
    }
    return true;
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    DescribeGraphic<Image>(t);
    // The key here is "imageType", although the member is called type.
    t.Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine

MAKIRUN_COMPONENT(engine::Image, "Image")
