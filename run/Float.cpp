/*
 * Runs one endless back-and-forth tween on a single world axis, chosen once at start, so later
 * changes to the fields have no effect.
 */
#include "run/Float.h"

#include "platform/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::Float, "Float")

namespace Zanfor {

void Float::Start() {
    platform::Tween t = UpDown ? platform::tween::MoveY(transform(), position, timer)
                               : platform::tween::MoveX(transform(), position, timer);
    t.SetEase(platform::Ease::InOutQuad).SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace Zanfor
