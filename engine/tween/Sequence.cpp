/*
 * Builds a sequence's timeline by turning each call into a start time: the current duration, the
 * last insert time or a given one. Calls on an ended sequence do nothing.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {

using namespace tween_detail;

Sequence& Sequence::Append(Tween t) {
    if (auto* r = Record())
        Tweens::Instance().AddToSequence(*r, t.index(), t.generation(), r->duration);
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    if (auto* r = Record())
        Tweens::Instance().AddToSequence(*r, t.index(), t.generation(), r->cold->lastInsert);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween t) {
    if (auto* r = Record())
        Tweens::Instance().AddToSequence(*r, t.index(), t.generation(), atSeconds);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* r = Record()) {
        // A Join after an interval starts with the interval: after AppendInterval(1) on a 2 second
        // timeline it starts at 2, not 3.
        r->cold->lastInsert = r->duration;
        r->duration += std::max(0.0f, seconds);
    }
    return *this;
}

void Sequence::AddCallback(tween_detail::Record& r, float at, tween_detail::Callback fn) {
    at = std::max(0.0f, at);
    r.cold->callbacks.push_back({at, std::move(fn), false});
    // A callback past the end lengthens the timeline to reach it.
    r.duration = std::max(r.duration, at);
}

}  // namespace engine
