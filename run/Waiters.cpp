/*
 * Enabling schedules Move by its registered name half a second later; Move jumps to the origin and
 * starts an endless walk along z.
 */
#include "run/Waiters.h"

#include "platform/time/Scheduler.h"
#include "platform/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::Waiters, "Waiters")

namespace Zanfor {

void Waiters::OnEnable() {
    platform::Invoke(this, "Move", 0.5f);
}

void Waiters::Move() {
    platform::tween::Move(transform(), origin, 0.0f);
    platform::tween::MoveZ(transform(), targetPos, moveTimer)
        .SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace Zanfor
