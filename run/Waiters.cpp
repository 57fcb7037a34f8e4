/*
 * Half a second after being enabled, sends the object to origin and starts an endless
 * back-and-forth tween on z towards targetPos.
 */
#include "run/Waiters.h"

#include "engine/time/Scheduler.h"
#include "engine/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::Waiters, "Waiters")

namespace Zanfor {

void Waiters::OnEnable() {
    engine::Invoke(this, "Move", 0.5f);
}

void Waiters::Move() {
    engine::tween::Move(transform(), origin, 0.0f);
    engine::tween::MoveZ(transform(), targetPos, moveTimer).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace Zanfor
