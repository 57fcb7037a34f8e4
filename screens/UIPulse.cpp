#include "screens/UIPulse.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::UIPulse, "UIPulse")

namespace Zanfor {

void UIPulse::Describe(platform::TypeBuilder<UIPulse>& t) {
    t.Field("scale", &UIPulse::scale).Field("period", &UIPulse::period);
    t.DumpOnly("pulsing", [](const UIPulse& p) { return p.pulse_.IsActive(); });
}

void UIPulse::Awake() {
    rest_ = transform().localScale();
}

void UIPulse::OnEnable() {
    pulse_.Kill();
    transform().SetLocalScale(rest_);
    pulse_ = platform::tween::Scale(transform(), scale * rest_, period * 0.5f)
                 .SetEase(platform::Ease::InOutSine)
                 .SetLoops(-1, platform::LoopType::Yoyo);
}

void UIPulse::OnDisable() {
    pulse_.Kill();
    transform().SetLocalScale(rest_);
}

}  // namespace Zanfor
