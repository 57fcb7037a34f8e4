// MathB: the two bits of arithmetic the kit needs beyond <cmath>, in 32-bit float and int.
#pragma once

namespace Zanfor {

class MathB {
public:
    // |a - b| <= threshold, computed in float: the boundary counts as equal, and 1.1f - 1.0f is
    // 0.10000002f, which is not within 0.1f.
    static bool Approximately(float a, float b, float threshold);
    // The magnitude of v; the smallest int has none and is an overflow error, not a wrap.
    static int Abs(int v);
};

}  // namespace Zanfor
