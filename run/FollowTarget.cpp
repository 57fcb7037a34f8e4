/*
 * Copies the chain's lag once at start, then restarts two short tweens each frame towards the
 * target's current x and y.
 */
#include "run/FollowTarget.h"

#include "platform/scene/Scene.h"
#include "platform/tween/Tweening.h"
#include "run/CarriageController.h"

MAKIRUN_COMPONENT(Zanfor::FollowTarget, "FollowTarget")

namespace Zanfor {

void FollowTarget::Start() {
    carriageController = platform::FindObjectOfType<CarriageController>();
    // With no chain in the scene the lag keeps its loaded value.
    if (CarriageController* chain = carriageController.Get()) _lerpRatio = chain->lerpRatio;
}

void FollowTarget::Update() {
    platform::Transform* target = followTarget.Get();
    if (!target) return;
    const glm::vec3 at = target->position();
    // Last frame's tweens go first, or old and new would pull the same axis to different places.
    x_.Kill();
    y_.Kill();
    x_ = platform::tween::MoveX(transform(), at.x, _lerpRatio);
    y_ = platform::tween::MoveY(transform(), at.y, _lerpRatio);
}

void FollowTarget::OnDisable() {
    platform::tween::Kill(transform());
}

}  // namespace Zanfor
