/*
 * Starts one endless swing when the component starts; nothing runs per frame, and the -1 loop
 * count with Yoyo keeps it turning back.
 */
#include "run/Axe.h"

#include "platform/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::Axe, "Axe")

namespace Zanfor {

void Axe::Start() {
    platform::tween::LocalRotate(transform(), rotation, 3.0f, platform::RotateMode::Fast)
        .SetEase(platform::Ease::InOutQuad)
        .SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace Zanfor
