// SmallFunction<R(A...)>: a move-only callable that keeps small callables inline.
//
// Tween callbacks are set on every tween the game starts, often every frame (a piece re-aims
// its follow tween each frame). std::function allocates for anything larger than two pointers;
// this keeps up to kInline bytes in place, so a pooled tween with its callbacks costs no heap
// traffic. Larger callables still work and go to the heap.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Sig, size_t kInline = 48>
class SmallFunction;

template <class R, class... A, size_t kInline>
class SmallFunction<R(A...), kInline> {
public:
    SmallFunction() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, SmallFunction>) SmallFunction(F&& f) {
        Set(std::forward<F>(f));
    }
    SmallFunction(SmallFunction&& o) noexcept { MoveFrom(o); }
    SmallFunction& operator=(SmallFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    template <class F>
    void Set(F&& f) {
        using Fn = std::decay_t<F>;
        Reset();
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
            if (!f) return;
        }
        if constexpr (sizeof(Fn) <= kInline && alignof(Fn) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<Fn>) {
            ::new (static_cast<void*>(buf_)) Fn(std::forward<F>(f));
            invoke_ = [](void* p, A... a) -> R {
                return (*static_cast<Fn*>(p))(std::forward<A>(a)...);
            };
            manage_ = [](void* dst, void* src) {
                if (dst) ::new (dst) Fn(std::move(*static_cast<Fn*>(src)));
                static_cast<Fn*>(src)->~Fn();
            };
        } else {
            *reinterpret_cast<Fn**>(buf_) = new Fn(std::forward<F>(f));
            invoke_ = [](void* p, A... a) -> R {
                return (**static_cast<Fn**>(p))(std::forward<A>(a)...);
            };
            manage_ = [](void* dst, void* src) {
                if (dst)
                    *static_cast<Fn**>(dst) = *static_cast<Fn**>(src);
                else
                    delete *static_cast<Fn**>(src);
            };
        }
    }
    void Reset() {
        if (manage_) manage_(nullptr, buf_);
        invoke_ = nullptr;
        manage_ = nullptr;
    }
    explicit operator bool() const { return invoke_ != nullptr; }
    R operator()(A... a) const {
        return invoke_(const_cast<unsigned char*>(buf_), std::forward<A>(a)...);
    }

private:
    void MoveFrom(SmallFunction& o) {
        if (!o.manage_) return;
        o.manage_(buf_, o.buf_);
        invoke_ = o.invoke_;
        manage_ = o.manage_;
        o.invoke_ = nullptr;
        o.manage_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char buf_[kInline];
    R (*invoke_)(void*, A...) = nullptr;
    void (*manage_)(void* dst, void* src) = nullptr;
};

}  // namespace engine
