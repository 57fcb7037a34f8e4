#include "run/Axe.h"

#include "platform/tween/DOTween.h"

MAKIRUN_COMPONENT(Zanfor::Axe, "Axe")

namespace Zanfor {

void Axe::Start() {
    platform::DOLocalRotate(transform(), rotation, 3.0f, platform::RotateMode::Fast)
        .SetEase(platform::Ease::InOutQuad)
        .SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace Zanfor
