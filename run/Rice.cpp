/*
 * Bobs the pickup without end; the first touch by an object tagged Player grows the roll, swaps
 * the model for the particle and destroys the object two seconds later.
 */
#include "run/Rice.h"

#include "core/BaseLevel.h"
#include "engine/content/TagRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweening.h"
#include "run/PlayerController.h"
#include "run/RunContext.h"

MAKIRUN_COMPONENT(Zanfor::Rice, "Rice")
MAKIRUN_TAGS("Player")

namespace Zanfor {

void Rice::Start() {
    if (BaseLevel* level = RunContext::CurrentLevel()) playerController = level->playerController;
    if (auto* r = rice.Get())
        engine::tween::MoveY(*r, static_cast<float>(floatPos), 2.0f)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void Rice::OnTriggerEnter(engine::Collider& other) {
    // The object outlives its pickup by two seconds, so without `collected` a second touch in that
    // time would add another 0.25.
    if (collected || !other.gameObject().CompareTag("Player")) return;
    PlayerController* runner = playerController.Get();
    // Covers a level that names no runner, or a scene without a level.
    if (!runner) runner = PlayerController::Instance.Get();
    if (runner) {
        runner->_playerSize += 0.25f;
        runner->TweenRollTo(runner->_playerSize);
    }
    if (auto* p = collectParticle.Get()) p->SetActive(true);
    if (auto* m = model.Get()) m->SetActive(false);
    collected = true;
    RunContext::Haptic(HapticType::ImpactMedium);
    RunContext::Sound(AudioItemType::SushiCollect);
    engine::Destroy(gameObject(), 2.0f);
}

}  // namespace Zanfor
