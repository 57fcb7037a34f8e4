/*
 * Compares floats within a tolerance and takes int magnitudes; a NaN operand is never
 * approximately equal.
 */
#include "template_kit/MathB.h"

#include <climits>
#include <cmath>
#include <stdexcept>

namespace Zanfor {

bool MathB::Approximately(float a, float b, float threshold) {
    const float difference = a - b;
    return std::fabs(difference) <= threshold;
}

int MathB::Abs(int v) {
    // Tested before negating, because -INT_MIN does not fit an int.
    if (v == INT_MIN)
        throw std::overflow_error(
            "Negating the minimum value of a twos complement number is invalid.");
    return v < 0 ? -v : v;
}

}  // namespace Zanfor
