// Burst: an effect whose bits fly out from its centre and shrink away. The bits are authored
// where they end up (relative to the effect's origin); on the effect's first frame each starts
// at `centre`, small, and travels out to its place over `duration` while it shrinks to nothing,
// so a hit reads as something thrown off rather than balls standing in the roll.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Zanfor {

class Burst : public engine::Component {
public:
    glm::vec3 centre{0.0f, 1.5f, 0.0f};
    float duration = 0.5f;

    void Start() override;

    static void Describe(engine::TypeBuilder<Burst>& t) {
        t.Field("centre", &Burst::centre).Field("duration", &Burst::duration);
    }
};

}  // namespace Zanfor
