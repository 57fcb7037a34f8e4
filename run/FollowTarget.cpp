/*
 * Follows a target by replacing two short tweens each frame, one across the track and one in
 * height. The chain's lag is copied once on Start; with no chain found, the component's own value
 * stays.
 */
#include "run/FollowTarget.h"

#include "engine/scene/Scene.h"
#include "engine/tween/Tweening.h"
#include "run/CarriageController.h"
#include "run/TrackFrame.h"

MAKIRUN_COMPONENT(Zanfor::FollowTarget, "FollowTarget")

namespace Zanfor {

void FollowTarget::Start() {
    carriageController = engine::FindObjectOfType<CarriageController>();
    if (CarriageController* chain = carriageController.Get()) _lerpRatio = chain->lerpRatio;
}

void FollowTarget::Update() {
    engine::Transform* target = followTarget.Get();
    if (!target) return;
    const glm::vec3 at = target->position();
    // Last frame's tweens go first, or they would keep pulling towards the old position.
    x_.Kill();
    y_.Kill();
    x_ = TrackFrame::MoveLateral({}, transform(), TrackFrame::Lateral(at), _lerpRatio);
    y_ = engine::tween::MoveY(transform(), at.y, _lerpRatio);
}

void FollowTarget::OnDisable() {
    engine::tween::Kill(transform());
}

}  // namespace Zanfor
