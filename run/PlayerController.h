// PlayerController: the runner. So far only starting and stopping along the track exist; the
// steering, the roll and the rest of the run arrive with the run itself.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Zanfor {

class PlayerController : public platform::Component {
public:
    static inline platform::Ref<PlayerController> Instance;
    static inline float PlayerStartSize = 1.0f;

    bool isRunning = false;
    float _playerSpeed = 0.0f;
    float followSpeed = 0.0f;

    void Awake() override { Instance = this; }
    void StartMoving() { StartMoving(_playerSpeed); }
    void StartMoving(float speed) {
        followSpeed = speed;
        isRunning = true;
    }
    void StopMoving() {
        followSpeed = 0.0f;
        isRunning = false;
    }

    static void Describe(platform::TypeBuilder<PlayerController>& t) {
        t.Field("isRunning", &PlayerController::isRunning).Field("_playerSpeed", &PlayerController::_playerSpeed);
        t.Field("followSpeed", &PlayerController::followSpeed);
    }
};

}  // namespace Zanfor
