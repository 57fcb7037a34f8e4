// EnumerableExtensions: look-ups over a sequence of polymorphic objects.
//
// FindObjectOfType<T> matches the exact run-time class (a subclass of T is passed over), which
// is what callers want when a list mixes a base type and its variants. Elements are anything
// that dereferences to the object: raw, unique or shared pointers, or Refs; empty ones are
// skipped. No match is an error, as a missing entry means the authored list is wrong.
#pragma once

#include <iterator>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace Zanfor::Extension::System {

class EnumerableExtensions {
public:
    template <class T, class Sequence>
    static T* FindObjectOfType(const Sequence& sequence) {
        for (const auto& element : sequence) {
            if (!element) continue;
            auto& object = *element;
            if (typeid(object) == typeid(T)) return dynamic_cast<T*>(std::addressof(object));
        }
        ThrowNoMatch();
    }

private:
    [[noreturn]] static void ThrowNoMatch();
};

}  // namespace Zanfor::Extension::System
