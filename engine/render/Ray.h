// Ray: a half-line from an origin along a direction, as cameras produce them for picking and
// physics casts them. A plain struct: the direction is kept as given (cameras hand out unit
// directions), and nothing else is cached.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // need not be unit length

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(d) {}
    glm::vec3 GetPoint(float distance) const {
        return origin + glm::normalize(direction) * distance;
    }
};

}  // namespace engine
