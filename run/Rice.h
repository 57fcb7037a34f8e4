// Rice: a pickup floating over the track that lengthens the runner's roll by a quarter.
#pragma once

#include <cstdint>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "run/PlayerController.h"

namespace engine {
class Collider;
}

namespace Zanfor {

class Rice : public engine::Component {
public:
    // Set by the first touch and not cleared afterwards; a pickup loaded with true ignores every
    // touch.
    bool collected = false;
    engine::Ref<engine::Transform> rice;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> collectParticle;
    // The y the bob runs to, not an offset: from 0.5, the default swings between 0.5 and 1.
    int32_t floatPos = 1;
    // Start overwrites this whenever it finds a level, even with an empty reference.
    engine::Ref<PlayerController> playerController;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<Rice>& t) {
        t.Field("collected", &Rice::collected)
            .Field("rice", &Rice::rice)
            .Field("model", &Rice::model);
        t.Field("collectParticle", &Rice::collectParticle).Field("floatPos", &Rice::floatPos);
        t.Field("playerController", &Rice::playerController);
    }
};

}  // namespace Zanfor
