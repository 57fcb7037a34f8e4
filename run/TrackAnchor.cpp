/*
 * Works out the object's place from the local position recorded in Awake, once in Start and again
 * on every Update.
 */
#include "run/TrackAnchor.h"

MAKIRUN_COMPONENT(Zanfor::TrackAnchor, "TrackAnchor")

namespace Zanfor {

void TrackAnchor::Awake() {
    home_ = transform().localPosition();
}

void TrackAnchor::Start() {
    Place();
}

void TrackAnchor::Update() {
    Place();
}

void TrackAnchor::Place() {
    const engine::SplineFollower* f = follower.Get();
    engine::Transform* parent = transform().parent();
    if (!f || !parent) return;
    const glm::vec3 steered = f->result().right * f->TotalOffset().x;
    // The parent's turn and scale apply to home_ only; the steering is already a world-space
    // offset.
    transform().SetPosition(parent->TransformPoint(home_) - steered);
}

}  // namespace Zanfor
