// FloatExtensions: the comparison operators by name, for code that passes them around as
// plain functions. 32-bit floats throughout.
#pragma once

namespace Zanfor::Extension::System {

class FloatExtensions {
public:
    static bool LessThan(float a, float b);
    static bool LessThanOrEqual(float a, float b);
    static bool GreaterThan(float a, float b);
    static bool GreaterThanOrEqual(float a, float b);
};

}  // namespace Zanfor::Extension::System
