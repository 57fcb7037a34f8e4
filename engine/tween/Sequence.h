// Sequence: a tween made of tweens placed on one timeline.
//
// Append places a tween after everything added so far, Join starts it together with the one
// added last, Insert places it at a time. Intervals and callbacks are appended to the same
// timeline. A tween given to a sequence belongs to it from then on: set its delay, loops and
// ease before adding it. Callbacks run when the timeline passes them going forward.
#pragma once

#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}

    Sequence& Append(Tween t);
    Sequence& Join(Tween t);
    Sequence& Insert(float atSeconds, Tween t);
    Sequence& AppendInterval(float seconds);
    template <class F>
    Sequence& AppendCallback(F&& f) {
        if (auto* r = Record())
            AddCallback(*r, r->duration, tween_detail::Callback(std::forward<F>(f)));
        return *this;
    }
    // Timeline length so far.
    float TotalDuration() const { return Duration(); }

    Sequence& SetDelay(float s) { return Self(Tween::SetDelay(s)); }
    Sequence& SetLoops(int n, LoopType t = LoopType::Restart) {
        return Self(Tween::SetLoops(n, t));
    }
    Sequence& SetTarget(const Object* o) { return Self(Tween::SetTarget(o)); }
    Sequence& SetTarget(const void* o) { return Self(Tween::SetTarget(o)); }
    template <class F>
    Sequence& OnStart(F&& f) {
        return Self(Tween::OnStart(std::forward<F>(f)));
    }
    template <class F>
    Sequence& OnUpdate(F&& f) {
        return Self(Tween::OnUpdate(std::forward<F>(f)));
    }
    template <class F>
    Sequence& OnComplete(F&& f) {
        return Self(Tween::OnComplete(std::forward<F>(f)));
    }

private:
    Sequence& Self(Tween&) { return *this; }
    static void AddCallback(tween_detail::Record& r, float at, tween_detail::Callback fn);
};

}  // namespace engine
