/*
 * Creates the tweens that act on a Transform. The public functions choose a property, an axis mask
 * and a target value, and helpers for plain, rotation, jump and punch tweens pass these on to
 * Make, which fills a pooled record and returns a handle. Settings special to a kind are written
 * into the record after Make returns.
 */
#include "engine/tween/Tweening.h"

#include "engine/scene/Transform.h"

namespace engine {

using namespace tween_detail;

namespace {

// The fields are filled before FinishSetup, which receives the record with property, target and
// duration in place. The handle pairs the index with the record's generation, so it stops matching
// once the record moves on to another generation.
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
    // Casting to Object first matters because a base can sit at a different address than the
    // Transform; tween::Kill casts the same way, so the two pointers compare equal.
    r.cold->id = static_cast<const void*>(static_cast<const Object*>(&t));
    e.FinishSetup(r);
    return Tween(i, r.cold->generation);
}

Tween Property(Transform& t, Prop prop, uint8_t axes, glm::vec3 to, float d) {
    return Make(t, Kind::Property, prop, axes, glm::vec4(to, 0.0f), d);
}

// FastBeyond360 keeps the Euler angles, so several full turns stay distinct from none. The other
// path converts to a quaternion, which holds only the final orientation and loses the number of
// turns.
Tween RotateTo(Transform& t, Prop prop, glm::vec3 euler, float d, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return Make(t, Kind::RotateEuler, prop, kAllAxes, glm::vec4(euler, 0.0f), d);
    const glm::quat q = Transform::FromEuler(euler);
    // Packed as x, y, z, w, while glm's quat constructor takes w first; code that unpacks this
    // must reorder.
    return Make(t, Kind::RotateFast, prop, kAllAxes, glm::vec4(q.x, q.y, q.z, q.w), d);
}

Tween JumpTo(Transform& t, Prop prop, glm::vec3 to, float power, int jumps, float d) {
    Tween tw = Make(t, Kind::Jump, prop, kAllAxes, glm::vec4(to, 0.0f), d);
    Record& r = Tweens::Instance().At(tw.index());
    // p0 depends on the kind: jump power here, vibrato in Swing. It is set after Make, so
    // FinishSetup has not seen it.
    r.cold->p0 = power;
    // Zero or negative counts become one jump.
    r.cold->count = jumps < 1 ? 1 : jumps;
    return tw;
}

Tween Swing(Transform& t, Kind kind, Prop prop, glm::vec3 amount, float d, int vibrato,
            float elasticity) {
    Tween tw = Make(t, kind, prop, kAllAxes, glm::vec4(amount, 0.0f), d);
    Record& r = Tweens::Instance().At(tw.index());
    r.cold->p0 = static_cast<float>(vibrato);
    // Elasticity is clamped to 0 to 1, so 1.4 is stored as 1.
    r.cold->p1 = elasticity < 0.0f ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity);
    return tw;
}

}  // namespace

Tween tween::Move(Transform& t, glm::vec3 to, float d) {
    return Property(t, Prop::Position, kAllAxes, to, d);
}
Tween tween::MoveX(Transform& t, float to, float d) {
    return Property(t, Prop::Position, kX, {to, 0, 0}, d);
}
Tween tween::MoveY(Transform& t, float to, float d) {
    return Property(t, Prop::Position, kY, {0, to, 0}, d);
}
Tween tween::MoveZ(Transform& t, float to, float d) {
    return Property(t, Prop::Position, kZ, {0, 0, to}, d);
}
Tween tween::LocalMove(Transform& t, glm::vec3 to, float d) {
    return Property(t, Prop::LocalPosition, kAllAxes, to, d);
}
// Re-aims a running x move, reusing its record when the engine can. Callers should keep the
// returned handle in place of previous, since it carries the generation read after the restart.
Tween tween::RestartMoveX(Tween previous, Transform& t, float to, float d) {
    Tweens& e = Tweens::Instance();
    if (previous.IsSet()) {
        const uint32_t i = e.Restart(previous.index(), previous.generation(), &t, Prop::Position,
                                     kX, glm::vec4(to, 0.0f, 0.0f, 0.0f), d);
        if (i != Tweens::kNoRecord) return Tween(i, e.At(i).cold->generation);
        // The record could not be reused, so the old tween is ended without completing before a
        // new one starts; otherwise both could drive x. If it had already ended, this does
        // nothing.
        previous.Kill();
    }
    return MoveX(t, to, d);
}

Tween tween::LocalMoveX(Transform& t, float to, float d) {
    return Property(t, Prop::LocalPosition, kX, {to, 0, 0}, d);
}
Tween tween::LocalMoveY(Transform& t, float to, float d) {
    return Property(t, Prop::LocalPosition, kY, {0, to, 0}, d);
}
Tween tween::LocalMoveZ(Transform& t, float to, float d) {
    return Property(t, Prop::LocalPosition, kZ, {0, 0, to}, d);
}

Tween tween::Scale(Transform& t, glm::vec3 to, float d) {
    return Property(t, Prop::LocalScale, kAllAxes, to, d);
}
Tween tween::Scale(Transform& t, float uniform, float d) {
    return Property(t, Prop::LocalScale, kAllAxes, glm::vec3(uniform), d);
}
Tween tween::ScaleX(Transform& t, float to, float d) {
    return Property(t, Prop::LocalScale, kX, {to, 0, 0}, d);
}
Tween tween::ScaleY(Transform& t, float to, float d) {
    return Property(t, Prop::LocalScale, kY, {0, to, 0}, d);
}
Tween tween::ScaleZ(Transform& t, float to, float d) {
    return Property(t, Prop::LocalScale, kZ, {0, 0, to}, d);
}

Tween tween::Rotate(Transform& t, glm::vec3 e, float d, RotateMode mode) {
    return RotateTo(t, Prop::Rotation, e, d, mode);
}
Tween tween::LocalRotate(Transform& t, glm::vec3 e, float d, RotateMode mode) {
    return RotateTo(t, Prop::LocalRotation, e, d, mode);
}
// Takes the quaternion as given, with no Euler conversion and no RotateMode.
Tween tween::RotateQuaternion(Transform& t, glm::quat q, float d) {
    return Make(t, Kind::RotateFast, Prop::Rotation, kAllAxes, glm::vec4(q.x, q.y, q.z, q.w), d);
}
Tween tween::LocalRotateQuaternion(Transform& t, glm::quat q, float d) {
    return Make(t, Kind::RotateFast, Prop::LocalRotation, kAllAxes, glm::vec4(q.x, q.y, q.z, q.w),
                d);
}

Tween tween::Jump(Transform& t, glm::vec3 to, float power, int jumps, float d) {
    return JumpTo(t, Prop::Position, to, power, jumps, d);
}
Tween tween::LocalJump(Transform& t, glm::vec3 to, float power, int jumps, float d) {
    return JumpTo(t, Prop::LocalPosition, to, power, jumps, d);
}

Tween tween::PunchScale(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    return Swing(t, Kind::Punch, Prop::LocalScale, punch, d, vibrato, elasticity);
}
Tween tween::PunchPosition(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    return Swing(t, Kind::Punch, Prop::LocalPosition, punch, d, vibrato, elasticity);
}
Tween tween::PunchRotation(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    return Swing(t, Kind::Punch, Prop::LocalRotation, punch, d, vibrato, elasticity);
}

// Matches the id stored by Make, so a tween whose target was changed with SetTarget is no longer
// found through its Transform.
int tween::Kill(Transform& t, bool complete) {
    return Tweens::Kill(static_cast<const Object*>(&t), complete);
}

// Bypasses Make, so the sequence has no target of its own until SetTarget is called.
engine::Sequence tween::NewSequence() {
    Tweens& e = Tweens::Instance();
    const uint32_t i = e.Create(Kind::Sequence);
    return engine::Sequence(i, e.At(i).cold->generation);
}

}  // namespace engine
