/*
 * Starts one eased, endlessly reversing local rotation tween; nothing is updated per frame here.
 */
#include "run/Axe.h"

#include "engine/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::Axe, "Axe")

namespace Zanfor {

void Axe::Start() {
    engine::tween::LocalRotate(transform(), rotation, 3.0f, engine::RotateMode::Fast)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace Zanfor
