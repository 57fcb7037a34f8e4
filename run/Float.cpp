#include "run/Float.h"

#include "engine/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::Float, "Float")

namespace Zanfor {

void Float::Start() {
    engine::Tween t = UpDown ? engine::tween::MoveY(transform(), position, timer)
                               : engine::tween::MoveX(transform(), position, timer);
    t.SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace Zanfor
