/*
 * Fails the run when a running player enters the trigger, and does so at most once while the flag
 * stays set.
 */
#include "run/LoseTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "run/PlayerController.h"

MAKIRUN_COMPONENT(Zanfor::LoseTrigger, "LoseTrigger")

namespace Zanfor {

void LoseTrigger::OnTriggerEnter(platform::Collider& other) {
    if (triggered || !other.gameObject().CompareTag("Player")) return;
    PlayerController* runner = other.gameObject().GetComponent<PlayerController>();
    if (!runner || !runner->isRunning) return;
    // Set only after every test has passed, so contact with a stopped runner leaves the trigger
    // armed.
    triggered = true;
    runner->StopMovingFail();
}

}  // namespace Zanfor
