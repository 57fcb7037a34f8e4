// Rice: a pickup floating over the track that lengthens the runner's roll by a quarter.
#pragma once

#include <cstdint>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "run/PlayerController.h"

namespace platform {
class Collider;
}

namespace Zanfor {

class Rice : public platform::Component {
public:
    // Set by the first accepted hit and not cleared afterwards by this class.
    bool collected = false;
    // Moved by the tween in Start; when empty, the pickup stands still but can be collected.
    platform::Ref<platform::Transform> rice;
    platform::Ref<platform::GameObject> model;
    platform::Ref<platform::GameObject> collectParticle;
    // World height the tween heads for, a destination and not a distance.
    int32_t floatPos = 1;
    // Start overwrites this when it finds a level; if it is empty at a hit,
    // PlayerController::Instance is used.
    platform::Ref<PlayerController> playerController;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeBuilder<Rice>& t) {
        t.Field("collected", &Rice::collected)
            .Field("rice", &Rice::rice)
            .Field("model", &Rice::model);
        t.Field("collectParticle", &Rice::collectParticle).Field("floatPos", &Rice::floatPos);
        t.Field("playerController", &Rice::playerController);
    }
};

}  // namespace Zanfor
