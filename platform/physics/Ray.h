// Ray and RaycastHit: what a camera hands to the physics queries.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"

namespace platform {

class Collider;
class Rigidbody;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // need not be unit length

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(d) {}
    glm::vec3 GetPoint(float distance) const {
        return origin + glm::normalize(direction) * distance;
    }
};

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    Rigidbody* rigidbody() const;
};

}  // namespace platform
