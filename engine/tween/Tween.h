// Tween: a handle to one running tween (or sequence) of the tween engine.
//
// Handles are two integers, cheap to copy and safe to keep in fields: once the tween has
// completed or been killed the handle reads as inactive, and every call on it does nothing.
// Settings are chained after creation and take effect from the tween's first step:
//
//     tween::Scale(t, 1.5f, 0.25f).SetEase(Ease::InQuad).SetDelay(0.1f).OnComplete([this] { Pop();
//     });
#pragma once

#include <cstdint>
#include <utility>

#include "engine/tween/Tweens.h"

namespace engine {

class Tween {
public:
    Tween() = default;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count -1 loops for ever; 0 and 1 both play once.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // What Tweens::Kill(target) matches. Transform and UI tweens have their target set already;
    // an object target also ends the tween silently when the object is destroyed.
    Tween& SetTarget(const Object* target);
    Tween& SetTarget(const void* target);
    template <class F>
    Tween& OnStart(F&& f) {
        if (auto* r = Record()) r->cold->onStart.Set(std::forward<F>(f));
        return *this;
    }
    template <class F>
    Tween& OnUpdate(F&& f) {
        if (auto* r = Record()) {
            r->cold->onUpdate.Set(std::forward<F>(f));
            r->hasUpdate = static_cast<bool>(r->cold->onUpdate);
        }
        return *this;
    }
    template <class F>
    Tween& OnComplete(F&& f) {
        if (auto* r = Record()) r->cold->onComplete.Set(std::forward<F>(f));
        return *this;
    }
    Tween& Pause();
    Tween& Play();

    // Ends the tween where it is, without on-complete; with complete, as Complete().
    void Kill(bool complete = false);
    // Jumps to the end value and runs on-update and on-complete.
    void Complete();

    bool IsActive() const;
    bool IsPlaying() const;
    float Duration() const;  // of one loop
    float Elapsed() const;   // within the current loop
    int CompletedLoops() const;
    // True once the handle was given a tween, even if that tween has ended since.
    bool IsSet() const { return generation_ != 0; }
    bool operator==(const Tween&) const = default;

    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }

protected:
    tween_detail::Record* Record() const {
        return generation_ ? Tweens::Instance().Live(index_, generation_) : nullptr;
    }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
