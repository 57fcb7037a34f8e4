/*
 * Starts two endless tweens on the blade, a slide along local z and a spin about x; without a
 * blade it does nothing.
 */
#include "run/RotatingBuzz.h"

#include "engine/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::RotatingBuzz, "RotatingBuzz")

namespace Zanfor {

void RotatingBuzz::Start() {
    engine::GameObject* blade = buzz.Get();
    if (!blade) return;
    engine::tween::LocalMoveZ(blade->transform(), destinationZ, timer)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // From a rest angle of 0, Restart jumps from 360 back to 0, the same pose, so no seam shows.
    engine::tween::LocalRotate(blade->transform(), glm::vec3(360.0f, 0.0f, 0.0f), 1.5f,
                               engine::RotateMode::FastBeyond360)
        .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace Zanfor
