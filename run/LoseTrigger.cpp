/*
 * Ends the run the first time a running runner touches the volume; other contacts leave
 * `triggered` unset, so a later touch by the runner still counts.
 */
#include "run/LoseTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "run/PlayerController.h"

MAKIRUN_COMPONENT(Zanfor::LoseTrigger, "LoseTrigger")

namespace Zanfor {

void LoseTrigger::OnTriggerEnter(engine::Collider& other) {
    if (triggered || !other.gameObject().CompareTag("Player")) return;
    PlayerController* runner = other.gameObject().GetComponent<PlayerController>();
    if (!runner || !runner->isRunning) return;
    triggered = true;
    runner->StopMovingFail();
}

}  // namespace Zanfor
