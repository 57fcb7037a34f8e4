/*
 * Supplies the failure path of the header's search template: it throws std::invalid_argument and
 * never returns.
 */
#include "template_kit/EnumerableExtensions.h"

namespace Zanfor::Extension::System {

void EnumerableExtensions::ThrowNoMatch() {
    throw std::invalid_argument("Sequence contains no matching element");
}

}  // namespace Zanfor::Extension::System
