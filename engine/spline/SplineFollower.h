// SplineFollower: carries its object along a SplinePath's curve.
//
// Each Update the follower advances its distance by followSpeed × deltaTime (units of arc
// length; 0 holds it where it is, negative runs it backwards), samples the curve there and puts
// the object at the sample plus the sum of its offset keys, in order: key.offset.x along the
// spline's right vector and key.offset.y along its up vector, each scaled by the key's blend.
// The offsets are re-applied every frame even at speed 0, because the runner is steered and
// lifted through them while it stands still. With applyRotation the object faces along the
// tangent (backwards while it runs backwards).
//
// At an end, `wrapMode` decides: Default stops there, Loop starts over, PingPong turns round
// (by flipping the sign of followSpeed). onEndReached / onBeginningReached fire once on arrival.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/spline/SplinePath.h"

namespace engine {

enum class SplineWrapMode { Default, Loop, PingPong };

}  // namespace engine

MAKIRUN_ENUM(engine::SplineWrapMode, Default, Loop, PingPong)

namespace engine {

struct SplineOffsetKey {
    glm::vec2 offset{0.0f};  // x sideways (along right), y up
    float blend = 1.0f;

    static void Describe(TypeBuilder<SplineOffsetKey>& t) {
        t.Field("offset", &SplineOffsetKey::offset).Field("blend", &SplineOffsetKey::blend);
    }
};

class SplineFollower : public Component {
public:
    Ref<SplinePath> spline;
    float followSpeed = 1.0f;
    bool follow = true;
    SplineWrapMode wrapMode = SplineWrapMode::Default;
    double startPosition = 0.0;  // percent, applied on Start
    std::vector<SplineOffsetKey> offsets;
    bool applyRotation = true;

    static void Describe(TypeBuilder<SplineFollower>& t) {
        t.Field("spline", &SplineFollower::spline)
            .Field("followSpeed", &SplineFollower::followSpeed)
            .Field("follow", &SplineFollower::follow)
            .Field("wrapMode", &SplineFollower::wrapMode)
            .Field("startPosition", &SplineFollower::startPosition)
            .Field("offsets", &SplineFollower::offsets)
            .Field("applyRotation", &SplineFollower::applyRotation);
        t.DumpOnly("percent", [](const SplineFollower& f) { return f.percent(); });
        t.DumpOnly("distance", [](const SplineFollower& f) { return f.distance(); });
    }

    Event<> onEndReached;
    Event<> onBeginningReached;

    void Start() override;
    void Update() override;

    double percent() const;
    float distance() const { return distance_; }
    // Jump to a place on the spline and put the object there now.
    void SetPercent(double percent);
    void SetDistance(float distance);
    // Advance by `delta` units of arc length, with the wrap rules and end events.
    void Move(float delta);
    // Place the object at the current distance with the offsets.
    void ApplyPose();

    // The last sample, without offsets.
    const SplineSample& result() const { return result_; }
    glm::vec2 TotalOffset() const;

private:
    float distance_ = 0.0f;
    bool placed_ = false;
    bool atEnd_ = false;
    bool atBeginning_ = false;
    float facing_ = 1.0f;
    SplineSample result_;
};

}  // namespace engine
