// PlayerGhost: an object that stands where its target stands, every frame.
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Zanfor {

class PlayerGhost : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;

    void Start() override;
    void Update() override;
    void SetTarget(engine::Transform* target) { Target = target; }

    static void Describe(engine::TypeBuilder<PlayerGhost>& t) {
        t.Field("Target", &PlayerGhost::Target);
    }
};

}  // namespace Zanfor
