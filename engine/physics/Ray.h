// Ray and RaycastHit: what a camera hands to the physics queries.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/Ray.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    Rigidbody* rigidbody() const;
};

}  // namespace engine
