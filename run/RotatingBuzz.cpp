/*
 * Starts two endless tweens on one blade, one driving its position and the other its rotation.
 */
#include "run/RotatingBuzz.h"

#include "platform/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::RotatingBuzz, "RotatingBuzz")

namespace Zanfor {

void RotatingBuzz::Start() {
    platform::GameObject* blade = buzz.Get();
    if (!blade) return;
    platform::tween::LocalMoveZ(blade->transform(), destinationZ, timer)
        .SetEase(platform::Ease::InOutSine)
        .SetLoops(-1, platform::LoopType::Yoyo);
    // FastBeyond360 makes the blade go the whole way round; a shortest-way turn to 360 degrees
    // would not move it.
    platform::tween::LocalRotate(blade->transform(), glm::vec3(360.0f, 0.0f, 0.0f), 1.5f,
                                 platform::RotateMode::FastBeyond360)
        .SetLoops(-1, platform::LoopType::Restart);
}

}  // namespace Zanfor
