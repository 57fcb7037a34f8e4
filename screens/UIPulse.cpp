/*
 * Ties one looping scale tween to the object's being enabled. Awake records the resting scale, and
 * both hooks kill the tween and restore that scale, so growth never builds up over repeated
 * showings.
 */
#include "screens/UIPulse.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::UIPulse, "UIPulse")

namespace Zanfor {

void UIPulse::Describe(engine::TypeBuilder<UIPulse>& t) {
    t.Field("scale", &UIPulse::scale).Field("period", &UIPulse::period);
    t.DumpOnly("pulsing", [](const UIPulse& p) { return p.pulse_.IsActive(); });
}

void UIPulse::Awake() {
    rest_ = transform().localScale();
}

void UIPulse::OnEnable() {
    pulse_.Kill();
    transform().SetLocalScale(rest_);
    // A Yoyo loop plays one way per pass, so each pass gets half the period: 0.3 seconds up and
    // 0.3 down by default. An object authored at scale 2 peaks at 2.16.
    pulse_ = engine::tween::Scale(transform(), scale * rest_, period * 0.5f)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void UIPulse::OnDisable() {
    pulse_.Kill();
    transform().SetLocalScale(rest_);
}

}  // namespace Zanfor
