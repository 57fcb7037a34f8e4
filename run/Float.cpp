#include "run/Float.h"

#include "platform/tween/DOTween.h"

MAKIRUN_COMPONENT(Zanfor::Float, "Float")

namespace Zanfor {

void Float::Start() {
    platform::Tween t = UpDown ? platform::DOMoveY(transform(), position, timer)
                               : platform::DOMoveX(transform(), position, timer);
    t.SetEase(platform::Ease::InOutQuad).SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace Zanfor
