// Axe: a blade swinging between its authored rotation and `rotation`, three seconds each way.
#pragma once

#include <glm/glm.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Zanfor {

class Axe : public engine::Component {
public:
    glm::vec3 rotation{0.0f, 0.0f, 60.0f};

    void Start() override;

    static void Describe(engine::TypeBuilder<Axe>& t) { t.Field("rotation", &Axe::rotation); }
};

}  // namespace Zanfor
