/*
 * Runs a looping vertical tween on one transform and, on the first touch by an object tagged
 * Player, enlarges the runner, swaps the model for the particle and schedules this object's
 * destruction.
 */
#include "run/Rice.h"

#include "core/BaseLevel.h"
#include "platform/content/TagRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweening.h"
#include "run/PlayerController.h"
#include "run/RunContext.h"

MAKIRUN_COMPONENT(Zanfor::Rice, "Rice")
MAKIRUN_TAGS("Player")

namespace Zanfor {

void Rice::Start() {
    if (BaseLevel* level = RunContext::CurrentLevel()) playerController = level->playerController;
    if (auto* r = rice.Get())
        platform::tween::MoveY(*r, static_cast<float>(floatPos), 2.0f)
            .SetEase(platform::Ease::InOutQuad)
            .SetLoops(-1, platform::LoopType::Yoyo);
}

void Rice::OnTriggerEnter(platform::Collider& other) {
    // The object lives on for two seconds after a hit, so this flag keeps a second touch from
    // growing the runner again.
    if (collected || !other.gameObject().CompareTag("Player")) return;
    PlayerController* runner = playerController.Get();
    if (!runner) runner = PlayerController::Instance.Get();
    if (runner) {
        // The size is raised first and the tween gets the new total: 1.0 rolls to 1.25.
        runner->_playerSize += 0.25f;
        runner->TweenRollTo(runner->_playerSize);
    }
    if (auto* p = collectParticle.Get()) p->SetActive(true);
    if (auto* m = model.Get()) m->SetActive(false);
    collected = true;
    RunContext::Haptic(HapticType::ImpactMedium);
    RunContext::Sound(AudioItemType::SushiCollect);
    platform::Destroy(gameObject(), 2.0f);
}

}  // namespace Zanfor
