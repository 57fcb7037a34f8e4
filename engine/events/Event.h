// Event<Args...>: a list of listeners called synchronously in subscription order.
//
// Listeners are either member bindings (object + method, removed by naming the same pair) or
// callables (removed by the token Add returned). A binding or callable tied to a scene object
// is skipped once that object is gone, so a destroyed component is never called back.
//
// Raising is re-entrant and tolerant of changes: a listener added during a raise is first called
// by the next raise; a listener removed during a raise is not called again, even later in the
// same raise. Removal during a raise only marks the entry; the list is compacted when the
// outermost raise returns. Entries live in a deque so that adding never moves a listener that is
// being called.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/scene/Ref.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Token = uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Token Add(std::function<void(Args...)> fn) {
        return Push(std::move(fn), Ref<Object>{}, nullptr, nullptr);
    }

    // A callable that lives only as long as `owner`.
    template <class O>
    requires std::is_base_of_v<Object, O> Token Add(O* owner, std::function<void(Args...)> fn) {
        return Push(std::move(fn), Ref<Object>(static_cast<Object*>(owner)), nullptr, nullptr);
    }

    template <class C>
    Token Add(C* object, void (C::*method)(Args...)) {
        Ref<Object> owner;
        if constexpr (std::is_base_of_v<Object, C>)
            owner = Ref<Object>(static_cast<Object*>(object));
        const Key key = MethodKey(method);
        return Push([object, method](Args... a) { (object->*method)(a...); }, owner, &key, object);
    }

    template <class C>
    void Remove(C* object, void (C::*method)(Args...)) {
        auto key = MethodKey(method);
        for (auto& l : listeners_)
            if (l.alive && l.bound == static_cast<const void*>(object) && l.hasKey &&
                l.key == key) {
                Kill(l);
                break;
            }
        Compact();
    }
    void Remove(Token token) {
        for (auto& l : listeners_)
            if (l.alive && l.token == token) {
                Kill(l);
                break;
            }
        Compact();
    }
    void Clear() {
        for (auto& l : listeners_) Kill(l);
        Compact();
    }

    void Invoke(Args... args) {
        if (listeners_.empty()) return;
        ++raising_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            Listener& l = listeners_[i];
            if (!l.alive) continue;
            if (l.tracked && !l.owner) {
                Kill(l);
                continue;
            }
            l.fn(args...);
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    size_t Count() const {
        size_t n = 0;
        for (auto& l : listeners_) n += l.alive && (!l.tracked || l.owner) ? 1 : 0;
        return n;
    }
    bool IsEmpty() const { return Count() == 0; }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Listener {
        Token token;
        std::function<void(Args...)> fn;
        Ref<Object> owner;
        bool tracked;
        const void* bound;
        Key key;
        bool hasKey;
        bool alive;
    };

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    Token Push(std::function<void(Args...)> fn, Ref<Object> owner, const Key* key,
               const void* bound) {
        Token t = ++nextToken_;
        listeners_.push_back(Listener{t, std::move(fn), owner, static_cast<bool>(owner), bound,
                                      key ? *key : Key{}, key != nullptr, true});
        return t;
    }
    void Kill(Listener& l) {
        l.alive = false;
        dirty_ = true;
    }
    void Compact() {
        if (raising_ > 0 || !dirty_) return;
        std::erase_if(listeners_, [](const Listener& l) { return !l.alive; });
        dirty_ = false;
    }

    std::deque<Listener> listeners_;
    Token nextToken_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
