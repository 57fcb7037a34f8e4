// Tweening: the creation side of the tween engine, as free functions in `engine::tween`
// (`tween::Move(transform, to, seconds)`, `tween::To(get, set, to, seconds)`, `tween::Kill(x)`).
//
// Transform tweens take the transform as their first argument and have it as their target, so
// tween::Kill(transform) ends them and destroying the object ends them silently. Values are read
// when the tween starts (after its delay), not when it is created. Free tweens (tween::To) read
// and write through the getter and setter they are given.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/scene/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
// A tween reading and writing a 4-vector through callables: the building block of the free
// value tweens below and of the UI tweens (alpha, colour, fill amount, anchored position).
template <class Get, class Set>
Tween TweenVector(Get&& get, Set&& set, glm::vec4 to, float duration) {
    Tweens& e = Tweens::Instance();
    const uint32_t i = e.Create(tween_detail::Kind::Vector);
    auto& r = e.At(i);
    r.cold->getVector.Set(std::forward<Get>(get));
    r.cold->setVector.Set(std::forward<Set>(set));
    r.to = to;
    r.duration = duration;
    e.FinishSetup(r);
    return Tween(i, r.cold->generation);
}

namespace tween {

// Position, world and local, all axes or one.
Tween Move(Transform& t, glm::vec3 to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween LocalMove(Transform& t, glm::vec3 to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
Tween LocalMoveZ(Transform& t, float to, float duration);
// Kills `previous` and returns MoveX(t, to, duration): the same tween, the same order among the
// others, but a follow that re-aims every frame reuses its record instead of making a new one.
Tween RestartMoveX(Tween previous, Transform& t, float to, float duration);

// Local scale.
Tween Scale(Transform& t, glm::vec3 to, float duration);
Tween Scale(Transform& t, float uniform, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween ScaleZ(Transform& t, float to, float duration);

// Rotation to Euler degrees (z, x, y order, as the transform applies them).
Tween Rotate(Transform& t, glm::vec3 eulerDegrees, float duration,
             RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& t, glm::vec3 eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween RotateQuaternion(Transform& t, glm::quat to, float duration);
Tween LocalRotateQuaternion(Transform& t, glm::quat to, float duration);

// Jump to a point: across in a straight line, up by jumpPower and down again numJumps times.
Tween Jump(Transform& t, glm::vec3 to, float jumpPower, int numJumps, float duration);
Tween LocalJump(Transform& t, glm::vec3 to, float jumpPower, int numJumps, float duration);

// Punch: swings around the start value and comes back to it. vibrato is swings per second
// (at least two in all); elasticity 0..1 is how far each swing goes back past the start.
Tween PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
Tween PunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchRotation(Transform& t, glm::vec3 punchDegrees, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

// Ends every tween of the transform; returns how many.
int Kill(Transform& t, bool complete = false);

// A free float: getter read at start, setter called at every step.
template <class Get, class Set>
Tween To(Get&& get, Set&& set, float to, float duration) {
    Tweens& e = Tweens::Instance();
    const uint32_t i = e.Create(tween_detail::Kind::Float);
    auto& r = e.At(i);
    r.cold->getFloat.Set(std::forward<Get>(get));
    r.setFloat.Set(std::forward<Set>(set));
    r.to.x = to;
    r.duration = duration;
    e.FinishSetup(r);
    return Tween(i, r.cold->generation);
}
// From a fixed start value (the start is not read back).
template <class Set>
Tween To(float from, Set&& set, float to, float duration) {
    return To([from] { return from; }, std::forward<Set>(set), to, duration);
}
template <class Get, class Set>
Tween To(Get&& get, Set&& set, glm::vec3 to, float duration) {
    return TweenVector([g = std::forward<Get>(get)] { return glm::vec4(g(), 0.0f); },
                       [s = std::forward<Set>(set)](const glm::vec4& v) { s(glm::vec3(v)); },
                       glm::vec4(to, 0.0f), duration);
}
template <class Get, class Set>
Tween To(Get&& get, Set&& set, glm::vec2 to, float duration) {
    return TweenVector([g = std::forward<Get>(get)] { return glm::vec4(g(), 0.0f, 0.0f); },
                       [s = std::forward<Set>(set)](const glm::vec4& v) { s(glm::vec2(v)); },
                       glm::vec4(to, 0.0f, 0.0f), duration);
}
template <class Get, class Set>
Tween To(Get&& get, Set&& set, Color to, float duration) {
    return TweenVector([g = std::forward<Get>(get)] { return g().ToVec4(); },
                       [s = std::forward<Set>(set)](const glm::vec4& v) { s(Color(v)); },
                       to.ToVec4(), duration);
}

// A new, empty sequence.
engine::Sequence NewSequence();
inline void SetCapacity(int tweens, int sequences) {
    Tweens::SetCapacity(tweens, sequences);
}
inline int Kill(const Object* target, bool complete = false) {
    return Tweens::Kill(target, complete);
}
inline int Kill(const void* target, bool complete = false) {
    return Tweens::Kill(target, complete);
}
inline int KillAll(bool complete = false) {
    return Tweens::KillAll(complete);
}
inline bool IsTweening(const Object* target) {
    return Tweens::IsTweening(target);
}
inline bool IsTweening(const void* target) {
    return Tweens::IsTweening(target);
}

}  // namespace tween

}  // namespace engine
