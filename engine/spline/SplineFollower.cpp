/*
 * Keeps one arc-length distance as the follower's state and works out percent, end flags and pose
 * from it. A frame runs from Update through Move, which changes the distance and raises end
 * events, to ApplyPose, which samples the curve and writes the transform. SetPercent and
 * SetDistance jump instead, placing the object without raising events.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

MAKIRUN_COMPONENT(engine::SplineFollower, "SplineFollower")

namespace engine {

double SplineFollower::percent() const {
    const SplinePath* s = spline.Get();
    return s ? s->spline().DistanceToPercent(distance_) : 0.0;
}

void SplineFollower::Start() {
    // A SetPercent or SetDistance call made before Start wins over startPosition.
    if (!placed_) SetPercent(startPosition);
}

void SplineFollower::Update() {
    if (!follow) return;
    if (!placed_) SetPercent(startPosition);
    if (followSpeed != 0.0f) Move(followSpeed * Time::deltaTime);
    // Move leaves the transform alone, so the pose is written here, after any jump made by an end
    // handler.
    ApplyPose();
}

void SplineFollower::SetPercent(double p) {
    const SplinePath* s = spline.Get();
    SetDistance(s ? s->spline().PercentToDistance(p) : 0.0f);
}

void SplineFollower::SetDistance(float d) {
    const SplinePath* s = spline.Get();
    const float length = s ? s->spline().length() : 0.0f;
    distance_ = std::clamp(d, 0.0f, length);
    // Marking the ends here keeps Default mode from announcing an end the object was already put
    // on.
    atEnd_ = length > 0.0f && distance_ >= length;
    atBeginning_ = distance_ <= 0.0f;
    placed_ = true;
    ApplyPose();
}

void SplineFollower::Move(float delta) {
    const SplinePath* s = spline.Get();
    if (!s || delta == 0.0f) return;
    const float length = s->spline().length();
    if (length <= 0.0f) return;
    facing_ = delta > 0.0f ? 1.0f : -1.0f;
    float d = distance_ + delta;
    bool hitEnd = false, hitBeginning = false;
    switch (wrapMode) {
        case SplineWrapMode::Default:
            if (d >= length) {
                d = length;
                hitEnd = !atEnd_;
            } else if (d <= 0.0f) {
                d = 0.0f;
                hitBeginning = !atBeginning_;
            }
            break;
        case SplineWrapMode::Loop:
            if (d >= length || d < 0.0f) {
                hitEnd = d >= length;
                hitBeginning = d < 0.0f;
                // With length 10, 12 wraps to 2, while -1 stays -1 after fmod and then becomes 9.
                d = std::fmod(d, length);
                if (d < 0.0f) d += length;
            }
            break;
        case SplineWrapMode::PingPong:
            if (d >= length) {
                // With length 10, 12 reflects to 8; the max holds a step far past the end, such as
                // 25, at 0.
                d = std::max(0.0f, 2.0f * length - d);
                followSpeed = -std::fabs(followSpeed);
                facing_ = -1.0f;
                hitEnd = true;
            } else if (d <= 0.0f) {
                d = std::min(length, -d);
                followSpeed = std::fabs(followSpeed);
                facing_ = 1.0f;
                hitBeginning = true;
            }
            break;
    }
    distance_ = d;
    atEnd_ = distance_ >= length;
    atBeginning_ = distance_ <= 0.0f;
    // Raised last, so handlers read the new distance.
    if (hitEnd) onEndReached.Invoke();
    if (hitBeginning) onBeginningReached.Invoke();
}

glm::vec2 SplineFollower::TotalOffset() const {
    glm::vec2 sum(0.0f);
    for (const auto& k : offsets) sum += k.offset * k.blend;
    return sum;
}

void SplineFollower::ApplyPose() {
    const SplinePath* s = spline.Get();
    if (!s) return;
    result_ = s->spline().EvaluateDistance(distance_);
    const glm::vec2 o = TotalOffset();
    Transform& t = transform();
    t.SetPosition(result_.position + result_.right * o.x + result_.up * o.y);
    if (applyRotation) {
        if (facing_ < 0.0f) {
            // Negating forward and right together is a half turn about up, which keeps the frame's
            // handedness. The offset above used the unflipped right, so the object does not swap
            // sides.
            SplineSample back = result_;
            back.forward = -back.forward;
            back.right = -back.right;
            t.SetRotation(back.rotation());
        } else {
            t.SetRotation(result_.rotation());
        }
    }
}

}  // namespace engine
