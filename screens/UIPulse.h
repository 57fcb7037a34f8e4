// UIPulse: a hint that breathes: while shown, its object grows to `scale` and back every
// `period` seconds, and it is back at its own size whenever it is hidden. `scale` is a share of
// the object's authored size.
#pragma once

#include <glm/glm.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Zanfor {

class UIPulse : public engine::Component {
public:
    float scale = 1.08f;
    float period = 0.6f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<UIPulse>& t);

private:
    engine::Tween pulse_;
    glm::vec3 rest_{1.0f};
};

}  // namespace Zanfor
