// TrackAnchor: holds its object where its parent would stand without being steered. The runner
// moves sideways through its follower's offsets; the chain rides along with the runner but must
// not be carried sideways with it, or every piece would jump with the finger instead of bending
// after its predecessor. So each frame the anchor puts itself at its authored place under its
// parent, less the follower's sideways offset along the spline's right vector. Height and the
// run along the track are kept; only the steering is dropped.
//
// It runs in Update, after the follower has placed the runner in the same frame (the follower
// is created first), and before any piece has read its own place.
#pragma once

#include <glm/glm.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/spline/SplineFollower.h"

namespace Zanfor {

class TrackAnchor : public engine::Component {
public:
    engine::Ref<engine::SplineFollower> follower;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<TrackAnchor>& t) {
        t.Field("follower", &TrackAnchor::follower);
    }

private:
    void Place();
    glm::vec3 home_{0.0f};
};

}  // namespace Zanfor
