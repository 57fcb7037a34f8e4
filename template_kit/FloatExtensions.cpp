/*
 * Plain wrappers over the built-in operators; a NaN operand makes all four return false, so
 * LessThan is not the negation of GreaterThanOrEqual.
 */
#include "template_kit/FloatExtensions.h"

namespace Zanfor::Extension::System {

bool FloatExtensions::LessThan(float a, float b) {
    return a < b;
}
bool FloatExtensions::LessThanOrEqual(float a, float b) {
    return a <= b;
}
bool FloatExtensions::GreaterThan(float a, float b) {
    return a > b;
}
bool FloatExtensions::GreaterThanOrEqual(float a, float b) {
    return a >= b;
}

}  // namespace Zanfor::Extension::System
