// IntegerExtensions: the comparison operators by name, for code that passes them around as
// plain functions. 32-bit integers throughout.
#pragma once

namespace Zanfor::Extension::System {

class IntegerExtensions {
public:
    static bool LessThan(int a, int b);
    static bool LessThanOrEqual(int a, int b);
    static bool GreaterThan(int a, int b);
    static bool GreaterThanOrEqual(int a, int b);
};

}  // namespace Zanfor::Extension::System
