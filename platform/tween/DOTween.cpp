/*
 * Turns calls on a Transform into records of the tween engine. Each public function picks a kind,
 * a property and an axis mask, and the transform tweens all end in Make, which fills a pooled
 * record and returns a handle of index and generation. Jumps and punches then look the record up
 * again through that handle to add their own parameters. Sequences take a record directly, without
 * a target.
 */
#include "platform/tween/DOTween.h"

#include "platform/scene/Transform.h"

namespace platform {

using namespace tween_detail;

namespace {

// The handle carries the record's generation, so it reads as inactive once the engine no longer
// has that generation live at the index.
Tween Make(Transform& t, Kind kind, Prop prop, uint8_t axes, glm::vec4 to, float duration) {
    Tweens& e = Tweens::Instance();
    const uint32_t i = e.Create(kind);
    Record& r = e.At(i);
    r.prop = prop;
    r.axes = axes;
    r.to = to;
    r.duration = duration;
    r.target.Reset(&t);
    r.hasTarget = true;
    // The pointer is converted to Object before it becomes untyped, because a base class pointer
    // may hold another address than the Transform pointer. DOKill converts the same way, so both
    // name the same address.
    r.id = static_cast<const void*>(static_cast<const Object*>(&t));
    e.FinishSetup(r);
    return Tween(i, r.generation);
}

Tween Property(Transform& t, Prop prop, uint8_t axes, glm::vec3 to, float d) {
    return Make(t, Kind::Property, prop, axes, glm::vec4(to, 0.0f), d);
}

// FastBeyond360 keeps the Euler angles, so a turn of 720 degrees stays 720. The other modes go
// through a quaternion, which holds only an orientation: 360 degrees about y becomes the same
// orientation as 0. The quaternion is packed as x, y, z, w, though glm's constructor takes w
// first.
Tween Rotate(Transform& t, Prop prop, glm::vec3 euler, float d, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return Make(t, Kind::RotateEuler, prop, kAllAxes, glm::vec4(euler, 0.0f), d);
    const glm::quat q = Transform::FromEuler(euler);
    return Make(t, Kind::RotateFast, prop, kAllAxes, glm::vec4(q.x, q.y, q.z, q.w), d);
}

// Power and count are written after Make has returned, so FinishSetup runs before they are set. At
// least one jump is kept: 0 or -3 becomes 1.
Tween Jump(Transform& t, Prop prop, glm::vec3 to, float power, int jumps, float d) {
    Tween tw = Make(t, Kind::Jump, prop, kAllAxes, glm::vec4(to, 0.0f), d);
    Record& r = Tweens::Instance().At(tw.index());
    r.p0 = power;
    r.count = jumps < 1 ? 1 : jumps;
    return tw;
}

// Here the record's end value field carries the swing amount, p0 the vibrato and p1 the elasticity
// held to 0..1, so 1.5 is stored as 1. What p0 means depends on the kind: for a jump it is the
// power.
Tween Swing(Transform& t, Kind kind, Prop prop, glm::vec3 amount, float d, int vibrato,
            float elasticity) {
    Tween tw = Make(t, kind, prop, kAllAxes, glm::vec4(amount, 0.0f), d);
    Record& r = Tweens::Instance().At(tw.index());
    r.p0 = static_cast<float>(vibrato);
    r.p1 = elasticity < 0.0f ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity);
    return tw;
}

}  // namespace

Tween DOMove(Transform& t, glm::vec3 to, float d) {
    return Property(t, Prop::Position, kAllAxes, to, d);
}
Tween DOMoveX(Transform& t, float to, float d) {
    // The mask names x as the axis to move; the zeros only fill the vector and are not a
    // destination for y and z.
    return Property(t, Prop::Position, kX, {to, 0, 0}, d);
}
Tween DOMoveY(Transform& t, float to, float d) {
    return Property(t, Prop::Position, kY, {0, to, 0}, d);
}
Tween DOMoveZ(Transform& t, float to, float d) {
    return Property(t, Prop::Position, kZ, {0, 0, to}, d);
}
Tween DOLocalMove(Transform& t, glm::vec3 to, float d) {
    return Property(t, Prop::LocalPosition, kAllAxes, to, d);
}
Tween DOLocalMoveX(Transform& t, float to, float d) {
    return Property(t, Prop::LocalPosition, kX, {to, 0, 0}, d);
}
Tween DOLocalMoveY(Transform& t, float to, float d) {
    return Property(t, Prop::LocalPosition, kY, {0, to, 0}, d);
}
Tween DOLocalMoveZ(Transform& t, float to, float d) {
    return Property(t, Prop::LocalPosition, kZ, {0, 0, to}, d);
}

Tween DOScale(Transform& t, glm::vec3 to, float d) {
    return Property(t, Prop::LocalScale, kAllAxes, to, d);
}
Tween DOScale(Transform& t, float uniform, float d) {
    return Property(t, Prop::LocalScale, kAllAxes, glm::vec3(uniform), d);
}
Tween DOScaleX(Transform& t, float to, float d) {
    return Property(t, Prop::LocalScale, kX, {to, 0, 0}, d);
}
Tween DOScaleY(Transform& t, float to, float d) {
    return Property(t, Prop::LocalScale, kY, {0, to, 0}, d);
}
Tween DOScaleZ(Transform& t, float to, float d) {
    return Property(t, Prop::LocalScale, kZ, {0, 0, to}, d);
}

Tween DORotate(Transform& t, glm::vec3 e, float d, RotateMode mode) {
    return Rotate(t, Prop::Rotation, e, d, mode);
}
Tween DOLocalRotate(Transform& t, glm::vec3 e, float d, RotateMode mode) {
    return Rotate(t, Prop::LocalRotation, e, d, mode);
}
// Takes no RotateMode, since a quaternion cannot express more than a full turn. The value is
// stored as given, without normalising.
Tween DORotateQuaternion(Transform& t, glm::quat q, float d) {
    return Make(t, Kind::RotateFast, Prop::Rotation, kAllAxes, glm::vec4(q.x, q.y, q.z, q.w), d);
}
Tween DOLocalRotateQuaternion(Transform& t, glm::quat q, float d) {
    return Make(t, Kind::RotateFast, Prop::LocalRotation, kAllAxes, glm::vec4(q.x, q.y, q.z, q.w),
                d);
}

Tween DOJump(Transform& t, glm::vec3 to, float power, int jumps, float d) {
    return Jump(t, Prop::Position, to, power, jumps, d);
}
Tween DOLocalJump(Transform& t, glm::vec3 to, float power, int jumps, float d) {
    return Jump(t, Prop::LocalPosition, to, power, jumps, d);
}

Tween DOPunchScale(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    return Swing(t, Kind::Punch, Prop::LocalScale, punch, d, vibrato, elasticity);
}
Tween DOPunchPosition(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    return Swing(t, Kind::Punch, Prop::LocalPosition, punch, d, vibrato, elasticity);
}
Tween DOPunchRotation(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    return Swing(t, Kind::Punch, Prop::LocalRotation, punch, d, vibrato, elasticity);
}


int DOKill(Transform& t, bool complete) {
    return Tweens::Kill(static_cast<const Object*>(&t), complete);
}

// Sets no target, so DOKill on a transform does not find the sequence by one unless SetTarget is
// called on it. The type is qualified because inside this function the plain name means the
// function itself.
platform::Sequence DOTween::Sequence() {
    Tweens& e = Tweens::Instance();
    const uint32_t i = e.Create(Kind::Sequence);
    return platform::Sequence(i, e.At(i).generation);
}

}  // namespace platform
