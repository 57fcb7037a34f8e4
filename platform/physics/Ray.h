// Ray and RaycastHit: what a camera hands to the physics queries.
#pragma once

#include <glm/glm.hpp>

#include "platform/render/Ray.h"
#include "platform/scene/Ref.h"

namespace platform {

class Collider;
class Rigidbody;

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    Rigidbody* rigidbody() const;
};

}  // namespace platform
