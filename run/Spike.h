// Spike: marker of a spike; the tag "Spike" decides what a hit does to the roll or a piece, the
// marker only names the element and shows the hit. The runner's board and roll (and a piece)
// ride right over the spike's cones, which would otherwise stand through them: whatever runs
// into the spike knocks its blades (every child but the base) out sideways, away from the
// hitter's line, tipped over and sunk below the road; they spring back up a moment later, in
// time for the next piece of a chain.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Zanfor {

class Spike : public engine::Component {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Sends the blades away from a hitter at `hit`, sideways across the road there.
    void Knock(const glm::vec3& hit);

    static void Describe(engine::TypeBuilder<Spike>&) {}

private:
    struct Blade {
        engine::Ref<engine::Transform> t;
        glm::vec3 home;
        glm::quat rest;
    };
    std::vector<Blade> blades_;
};

}  // namespace Zanfor
