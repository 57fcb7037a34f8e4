// AnimationCurve: an authored easing shape, keys of (time, value, in tangent, out tangent)
// joined by cubic Hermite segments. Outside the keys it holds the end values.
//
// Content writes the keys as [[time, value], ...] (flat tangents) or
// [[time, value, inTangent, outTangent], ...].
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "engine/content/FieldCodec.h"

namespace engine {

// Shapes progress by interpolating between time-ordered keys. The codec below fills the keys from
// content JSON and writes them back, and Evaluate relies on the order that Read checks, because it
// finds its segment by binary search. A curve without keys returns its input unchanged, so it acts
// as linear progress.
struct AnimationCurve {
    struct Key {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
    };
    std::vector<Key> keys;

    static AnimationCurve Linear() { return {{{0, 0, 1, 1}, {1, 1, 1, 1}}}; }

    float Evaluate(float t) const {
        if (keys.empty()) return t;
        if (t <= keys.front().time) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
        // Here t lies strictly between the first and last key times, so with ordered keys the
        // search never yields begin or end and it - 1 exists. Where two keys share a time, the
        // later one applies from exactly that time.
        auto it = std::upper_bound(keys.begin(), keys.end(), t,
                                   [](float x, const Key& k) { return x < k.time; });
        const Key& b = *it;
        const Key& a = *(it - 1);
        const float span = b.time - a.time;
        if (span <= 0.0f) return b.value;
        const float s = (t - a.time) / span;
        const float s2 = s * s, s3 = s2 * s;
        // Tangents are slopes per unit of time, so span rescales them to the 0 to 1 segment.
        // Linear() at 0.25 gives 0.1406 + 0.1563 - 0.0469 = 0.25; with flat tangents only the
        // 0.1563 remains.
        return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
               (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
    }
};

template <>
struct FieldCodec<AnimationCurve> {
    static std::string TypeName() { return "curve"; }
    static void Read(const Json& v, AnimationCurve& out, ReadContext& ctx) {
        if (!v.is_array()) ctx.Fail("expected a curve as [[time, value], ...]");
        out.keys.clear();
        for (const Json& k : v) {
            if (!k.is_array() || (k.size() != 2 && k.size() != 4))
                ctx.Fail(
                    "expected curve keys as [time, value] or [time, value, inTangent, outTangent]");
            // The zeros stay as flat tangents when a key has only two numbers.
            std::array<float, 4> f{0, 0, 0, 0};
            for (size_t i = 0; i < k.size(); ++i) {
                if (!k[i].is_number()) ctx.Fail("curve keys are numbers");
                f[i] = k[i].get<float>();
            }
            // Equal times pass, which lets content author a step.
            if (!out.keys.empty() && f[0] < out.keys.back().time)
                ctx.Fail("curve keys must be in time order");
            out.keys.push_back({f[0], f[1], f[2], f[3]});
        }
    }
    // Writes the four-number form even for flat keys, so tangents survive a round trip.
    static Json Write(const AnimationCurve& c, DumpContext&) {
        Json a = Json::array();
        for (auto& k : c.keys)
            a.push_back(Json::array({JsonFloat(k.time), JsonFloat(k.value), JsonFloat(k.inTangent),
                                     JsonFloat(k.outTangent)}));
        return a;
    }
};

}  // namespace engine
