/*
 * Spawns a burst of gems at one position, spread over a short time, and reacts when each finishes
 * its drop. DropGems only schedules; CreateGem does the spawning later, and the gem's callback
 * leads to GemDropCompleteAction.
 */
#include "economy/WorldSpaceDropManager.h"

#include "engine/app/Random.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/TagRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::WorldSpaceDropManager, "WorldSpaceDropManager")
MAKIRUN_TAGS("Player")

namespace Zanfor {

void WorldSpaceDropManager::DropGems(glm::vec3 pos, int count) {
    CurrentPos = pos;
    // Each gem gets its own delay of up to 0.3 seconds, so they do not all appear at once. With a
    // count of 0 no gem is scheduled.
    for (int i = 0; i < count; ++i)
        engine::Invoke(this, "CreateGem", engine::Random::Range(0.0f, 0.3f));
    engine::Invoke(this, "PlayCollectSound", 0.9f);
}

void WorldSpaceDropManager::CreateGem() {
    if (!GemTemplate) return;
    engine::GameObject& go = engine::Instantiate(*GemTemplate, CurrentPos, glm::quat(1, 0, 0, 0));
    if (CurrencyAnimator* gem = go.GetComponent<CurrencyAnimator>()) {
        // The callback runs later, when this manager may be gone, so it holds a Ref and tests it
        // before use.
        engine::Ref<WorldSpaceDropManager> self(this);
        gem->DropGem([self] {
            if (WorldSpaceDropManager* m = self.Get()) m->GemDropCompleteAction();
        });
    }
}

void WorldSpaceDropManager::GemDropCompleteAction() {
    engine::GameObject* player = engine::Scene::Current().FindWithTag("Player");
    if (!player) return;
    engine::Ref<engine::Transform> playerTransform(&player->transform());
    engine::tween::Move(transform(), player->transform().position(), 0.7f)
        .SetEase(engine::Ease::InCirc)
        .OnComplete([playerTransform] {
            if (engine::Transform* t = playerTransform.Get())
                engine::tween::Scale(*t, 1.2f * t->localScale(), 0.2f)
                    .SetLoops(-1, engine::LoopType::Yoyo);
        });
}

}  // namespace Zanfor
