// ObjectExtensions: "not equal" spelled as the negation of the left-hand value's own equality,
// so a type that defines == (and not !=) still answers the same way both ask.
#pragma once

namespace Zanfor::Extension::System {

class ObjectExtensions {
public:
    template <class A, class B>
    static bool NotEquals(const A& current, const B& compared) {
        return !(current == compared);
    }
};

}  // namespace Zanfor::Extension::System
