/*
 * Converts between world positions and a frame standing on the track, and builds the run's
 * sideways and forward moves on that. Beside picks the frame for a world point, and Lateral,
 * WithLateral, Ahead and MoveLateral each start from it, change local coordinates and go back to
 * world. The aligned flag selects plain per-component arithmetic instead of dot products in every
 * conversion.
 */
#include "run/TrackFrame.h"

#include "core/BaseLevel.h"
#include "core/LevelManager.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tweening.h"
#include "run/PlayerController.h"
#include "run/RunContext.h"

namespace Zanfor {

namespace {

// A track whose points all lie on one line down world -z, with the default up: its frame is the
// world's own axes everywhere.
bool RunsStraightDownZ(const engine::SplinePath& track) {
    return track.spline().RunsStraightDownMinusZ();
}

}  // namespace

glm::vec3 TrackFrame::ToWorld(const glm::vec3& local) const {
    if (aligned) return origin + local;
    return origin + x * local.x + y * local.y + z * local.z;
}

glm::vec3 TrackFrame::ToLocal(const glm::vec3& world) const {
    if (aligned) return world - origin;
    const glm::vec3 d = world - origin;
    // Projecting on each axis undoes ToWorld only because the axes are perpendicular and of unit
    // length.
    return {glm::dot(d, x), glm::dot(d, y), glm::dot(d, z)};
}

glm::quat TrackFrame::rotation() const {
    if (aligned) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat TrackFrame::Turn(const glm::quat& authored) const {
    return aligned ? authored : rotation() * authored;
}

const engine::SplinePath* TrackFrame::LevelTrack() {
    // Asked for every piece every frame: the level manager's level, never a search of the scene.
    PlayerController* runner = nullptr;
    // The level's own runner comes first; the PlayerController instance is the fallback when there
    // is no level or it names no runner.
    if (LevelManager* levels = LevelManager::instance.Get())
        if (BaseLevel* level = levels->CurrentLevel.Get()) runner = level->playerController.Get();
    if (!runner) runner = PlayerController::Instance.Get();
    const engine::SplineFollower* follower = runner ? runner->follower.Get() : nullptr;
    return follower ? follower->spline.Get() : nullptr;
}

TrackFrame TrackFrame::Beside(const engine::SplinePath* track, const glm::vec3& world) {
    if (!track) {
        TrackFrame f;
        // Taking world.z as the origin's z makes the point's local z 0, as in the other branches.
        f.origin = {0.0f, 0.0f, world.z};
        return f;
    }
    if (RunsStraightDownZ(*track)) {
        TrackFrame f;
        const glm::vec3 first = track->spline().points().front().position;
        f.origin = {first.x, first.y, world.z};
        return f;
    }
    TrackFrame f = At(*track, track->Evaluate(track->Project(world)));
    const glm::vec3 d = world - f.origin;
    // The nearest sample need not be exactly level with the point, for instance past an end of the
    // track. Taking only the sideways and upward parts off world slides the origin along the
    // tangent until local z is 0.
    f.origin = world - f.x * glm::dot(d, f.x) - f.y * glm::dot(d, f.y);
    return f;
}

TrackFrame TrackFrame::At(const engine::SplinePath& track, const engine::SplineSample& s) {
    TrackFrame f;
    f.origin = s.position;
    if (RunsStraightDownZ(track)) return f;
    f.aligned = false;
    // Two axes are negated, not one, so the frame stays right-handed and rotation() gets a proper
    // rotation matrix. A forward of (0, 0, -1) gives z = (0, 0, 1).
    f.x = -s.right;
    f.y = s.up;
    f.z = -s.forward;
    return f;
}

float TrackFrame::Lateral(const engine::SplinePath* track, const glm::vec3& world) {
    return Beside(track, world).ToLocal(world).x;
}

glm::vec3 TrackFrame::WithLateral(const glm::vec3& world, float lateral) {
    const TrackFrame f = Beside(world);
    glm::vec3 local = f.ToLocal(world);
    local.x = lateral;
    return f.ToWorld(local);
}

glm::vec3 TrackFrame::Ahead(const glm::vec3& world, float ahead, float lateral, float height) {
    // Local z points backward, so going ahead is negative: from world z 10 on an aligned track,
    // ahead 3 gives z 7.
    const glm::vec3 centre = Beside(world).ToWorld({0.0f, 0.0f, -ahead});
    // Beside the centre line again where the straight step ended, so a row down a bend stays
    // on the road rather than running off along the tangent.
    return Beside(centre).ToWorld({lateral, height, 0.0f});
}

engine::Tween TrackFrame::MoveLateral(const engine::SplinePath* track, engine::Tween previous,
                                      engine::Transform& t, float lateral, float duration) {
    const TrackFrame f = Beside(track, t.position());
    // The tween works in world x, so the centre line's own x is added: a track at x 2 and a
    // lateral of 0.5 end at 2.5.
    if (f.aligned) return engine::tween::RestartMoveX(previous, t, f.origin.x + lateral, duration);
    // Stopped first, or two tweens would write the same transform.
    previous.Kill();
    engine::Ref<engine::Transform> ref(t);
    // Each step reads the current position again and replaces only its sideways part, so movement
    // along the track during the tween is kept. The Ref covers a transform that goes away before
    // the tween ends.
    return engine::tween::To(
               [ref] {
                   const engine::Transform* x = ref.Get();
                   return x ? Lateral(x->position()) : 0.0f;
               },
               [ref](float v) {
                   if (engine::Transform* x = ref.Get())
                       x->SetPosition(WithLateral(x->position(), v));
               },
               lateral, duration)
        .SetTarget(&t);
}

}  // namespace Zanfor
