/*
 * Implements the tween handle: each call looks up the live record and changes or reads it, or
 * passes it to the engine to end it. When the lookup gives null, setters do nothing and getters
 * return false or zero, so callers need no check first.
 */
#include "engine/tween/Tween.h"

namespace engine {

using namespace tween_detail;

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = Record()) {
        r->ease = ease;
        r->easeSet = ease != Ease::Unset;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative and NaN delays both become 0.
    if (auto* r = Record()) r->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* r = Record()) {
        // Any negative count means endless and 0 means one play: -5 is stored as -1.
        r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* r = Record()) r->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (auto* r = Record()) {
        // The id is the address of the Object base, the same form Tweening.cpp stores and kills
        // by.
        r->cold->id = static_cast<const void*>(target);
        r->target.Reset(const_cast<Object*>(target));
        r->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto* r = Record()) {
        r->cold->id = target;
        // A plain pointer gives no object to follow, so any earlier object target is dropped and
        // only the id remains.
        r->target.Reset();
        r->hasTarget = false;
    }
    return *this;
}

Tween& Tween::Pause() {
    if (auto* r = Record()) r->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (auto* r = Record()) r->paused = false;
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto* r = Record()) {
        if (complete)
            Tweens::Instance().CompleteRecord(*r);
        else
            Tweens::Instance().KillRecord(*r);
    }
}

void Tween::Complete() {
    if (auto* r = Record()) Tweens::Instance().CompleteRecord(*r);
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

bool Tween::IsPlaying() const {
    const auto* r = Record();
    return r && !r->paused;
}

float Tween::Duration() const {
    const auto* r = Record();
    return r ? r->duration : 0.0f;
}

float Tween::Elapsed() const {
    const auto* r = Record();
    return r ? r->elapsed : 0.0f;
}

int Tween::CompletedLoops() const {
    const auto* r = Record();
    return r ? r->loopsDone : 0;
}

}  // namespace engine
