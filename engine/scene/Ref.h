// Ref<T>: a weak, generational handle to a scene object or component.
//
// It reads as empty once its target has been destroyed, so "if it still exists" is a plain test.
// Copying is two integers; resolving is one bounds check and one compare. Never keep a raw
// pointer to a scene object past the call that gave it to you: keep a Ref.
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.Get()); }

    void Reset(T* target = nullptr) {
        if (target) {
            const Object* o = static_cast<const Object*>(target);
            index_ = o->HandleIndex();
            generation_ = o->HandleGeneration();
        } else {
            index_ = 0;
            generation_ = 0;
        }
    }

    T* Get() const {
        if (generation_ == 0) return nullptr;
        Object* o = Object::Resolve(index_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }

    // Two refs are equal when they name the same live target, or are both empty.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(AsObject()) == static_cast<const void*>(other.AsObject());
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const Object* AsObject() const {
        T* t = Get();
        return t ? static_cast<const Object*>(t) : nullptr;
    }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
