/*
 * Plain wrappers over the built-in operators; for any pair exactly one of LessThan and
 * GreaterThanOrEqual holds, and equal arguments satisfy both OrEqual forms.
 */
#include "template_kit/IntegerExtensions.h"

namespace Zanfor::Extension::System {

bool IntegerExtensions::LessThan(int a, int b) {
    return a < b;
}
bool IntegerExtensions::LessThanOrEqual(int a, int b) {
    return a <= b;
}
bool IntegerExtensions::GreaterThan(int a, int b) {
    return a > b;
}
bool IntegerExtensions::GreaterThanOrEqual(int a, int b) {
    return a >= b;
}

}  // namespace Zanfor::Extension::System
