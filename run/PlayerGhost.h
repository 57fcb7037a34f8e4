// PlayerGhost: an object that stands where its target stands, every frame.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Zanfor {

class PlayerGhost : public platform::Component {
public:
    platform::Ref<platform::Transform> Target;

    void Start() override;
    void Update() override;
    void SetTarget(platform::Transform* target) { Target = target; }

    static void Describe(platform::TypeBuilder<PlayerGhost>& t) {
        t.Field("Target", &PlayerGhost::Target);
    }
};

}  // namespace Zanfor
