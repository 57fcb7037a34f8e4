// TrackFrame: the level's track as the run's rules see it, at one place on it.
//
// The run's rules speak of sideways and along: a cut piece lands a few units further down the
// track and a little to one side, a piece in the chain slides sideways towards the one ahead of
// it, a knocked piece jumps ahead and aside, a counter pulls a sold piece sideways to itself.
// Track content is authored looking down -z (the way a straight track runs from the origin), so
// those rules were first written in world axes; here they are read in the track's frame at the
// point concerned: x is the track's left-to-right sideways axis as content has it (the spline's
// right vector, negated, since content looks down -z), y its up, z its backward direction, and
// the origin is the point on the centre line beside the point asked about (level with it along
// the track, so its local z there is 0).
//
// On a track that runs straight down world -z the frame is the world's own axes with the origin
// on that line, and every operation here is then the plain world arithmetic the rules were
// written in, to the bit: the shipped straight levels play exactly as before. Anywhere else the
// frame comes from the nearest point of the spline. With no track (a run built piecemeal in a
// test) the track is taken to be the world's z axis.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace engine {
class SplinePath;
struct SplineSample;
class Transform;
}  // namespace engine

namespace Zanfor {

struct TrackFrame {
    glm::vec3 origin{0.0f};
    glm::vec3 x{1.0f, 0.0f, 0.0f};
    glm::vec3 y{0.0f, 1.0f, 0.0f};
    glm::vec3 z{0.0f, 0.0f, 1.0f};
    // The world's own axes: the arithmetic is done per component, as the rules were written.
    bool aligned = true;

    glm::vec3 ToWorld(const glm::vec3& local) const;
    glm::vec3 ToLocal(const glm::vec3& world) const;
    // Turns an object authored looking down -z to stand on the track here.
    glm::quat rotation() const;
    // An orientation given in the rules' world axes, read in this frame.
    glm::quat Turn(const glm::quat& authored) const;

    // The level's track: the current level's runner's spline (nullptr without one).
    static const engine::SplinePath* LevelTrack();
    // The frame beside `world` on `track` (the world's z axis when there is none).
    static TrackFrame Beside(const engine::SplinePath* track, const glm::vec3& world);
    static TrackFrame Beside(const glm::vec3& world) { return Beside(LevelTrack(), world); }
    // The frame at a sample of `track` already taken (a follower's).
    static TrackFrame At(const engine::SplinePath& track, const engine::SplineSample& sample);

    // How far `world` lies to the side of the centre line (the rules' world x).
    static float Lateral(const glm::vec3& world) { return Lateral(LevelTrack(), world); }
    static float Lateral(const engine::SplinePath* track, const glm::vec3& world);
    // `world` moved sideways to lie `lateral` from the centre line; height and place along
    // the track are kept.
    static glm::vec3 WithLateral(const glm::vec3& world, float lateral);
    // The point on the centre line `ahead` units further along the track from beside `world`,
    // with `lateral` and `height` applied there (the rules' (x, y, z − ahead)).
    static glm::vec3 Ahead(const glm::vec3& world, float ahead, float lateral, float height);

    // Tweens `t` sideways to `lateral` over `duration`, restarting `previous` if it is running
    // (a world-x tween on an aligned track, which restarts in place, as the chain's pieces do
    // every frame).
    static engine::Tween MoveLateral(engine::Tween previous, engine::Transform& t, float lateral,
                                     float duration) {
        return MoveLateral(LevelTrack(), previous, t, lateral, duration);
    }
    // The same on a track already looked up (a chain's pieces ask every frame).
    static engine::Tween MoveLateral(const engine::SplinePath* track, engine::Tween previous,
                                     engine::Transform& t, float lateral, float duration);
};

}  // namespace Zanfor
