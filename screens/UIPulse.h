// UIPulse: a hint that breathes: while shown, its object grows to `scale` and back every
// `period` seconds, and it is back at its own size whenever it is hidden. `scale` is a share of
// the object's authored size.
#pragma once

#include <glm/glm.hpp>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace Zanfor {

class UIPulse : public platform::Component {
public:
    float scale = 1.08f;
    float period = 0.6f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(platform::TypeBuilder<UIPulse>& t);

private:
    platform::Tween pulse_;
    glm::vec3 rest_{1.0f};
};

}  // namespace Zanfor
