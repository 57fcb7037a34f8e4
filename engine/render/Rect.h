// Rect: an axis-aligned rectangle by corner and size (x, y at the bottom-left, as screen points
// are). Cameras use it in viewport fractions (0..1) for the part of the screen they draw into.
//
// Content gives it as [x, y, width, height] or {"x": .., "y": .., "width": .., "height": ..};
// dumps write the object form.
#pragma once

#include <glm/glm.hpp>

#include "engine/content/FieldCodec.h"

namespace engine {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    bool operator==(const Rect&) const = default;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so a press on a control's border still hits it.
    bool Contains(const glm::vec2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

template <>
struct FieldCodec<Rect> {
    static std::string TypeName() { return "rect"; }
    static void Read(const Json& v, Rect& out, ReadContext& ctx) {
        if (v.is_array()) {
            glm::vec4 r;
            ReadFloats<4>(v, r, ctx, "a rect [x, y, width, height]");
            out = Rect(r.x, r.y, r.z, r.w);
            return;
        }
        if (!v.is_object())
            ctx.Fail(fmt::format("expected a rect as [x, y, width, height] or an object, found {}",
                                 JsonKind(v)));
        Rect r = out;
        for (auto it = v.begin(); it != v.end(); ++it) {
            float* slot = it.key() == "x"        ? &r.x
                          : it.key() == "y"      ? &r.y
                          : it.key() == "width"  ? &r.width
                          : it.key() == "height" ? &r.height
                                                 : nullptr;
            if (!slot)
                ctx.Fail(fmt::format("unknown rect field \"{}\" (x, y, width, height)", it.key()));
            if (!it.value().is_number())
                ctx.Fail(fmt::format("rect field \"{}\" must be a number", it.key()));
            *slot = it.value().get<float>();
        }
        out = r;
    }
    static Json Write(const Rect& r, DumpContext&) {
        return Json{{"x", JsonFloat(r.x)},
                    {"y", JsonFloat(r.y)},
                    {"width", JsonFloat(r.width)},
                    {"height", JsonFloat(r.height)}};
    }
};

}  // namespace engine
