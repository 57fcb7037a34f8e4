#include "run/Waiters.h"

#include "platform/time/Scheduler.h"
#include "platform/tween/DOTween.h"

MAKIRUN_COMPONENT(Zanfor::Waiters, "Waiters")

namespace Zanfor {

void Waiters::OnEnable() {
    platform::Invoke(this, "Move", 0.5f);
}

void Waiters::Move() {
    platform::DOMove(transform(), origin, 0.0f);
    platform::DOMoveZ(transform(), targetPos, moveTimer).SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace Zanfor
