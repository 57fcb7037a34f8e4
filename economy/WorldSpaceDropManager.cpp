#include "economy/WorldSpaceDropManager.h"

#include "platform/app/Random.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TagRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::WorldSpaceDropManager, "WorldSpaceDropManager")
MAKIRUN_TAGS("Player")

namespace Zanfor {

void WorldSpaceDropManager::DropGems(glm::vec3 pos, int count) {
    CurrentPos = pos;
    for (int i = 0; i < count; ++i)
        platform::Invoke(this, "CreateGem", platform::Random::Range(0.0f, 0.3f));
    platform::Invoke(this, "PlayCollectSound", 0.9f);
}

void WorldSpaceDropManager::CreateGem() {
    if (!GemTemplate) return;
    platform::GameObject& go =
        platform::Instantiate(*GemTemplate, CurrentPos, glm::quat(1, 0, 0, 0));
    if (CurrencyAnimator* gem = go.GetComponent<CurrencyAnimator>()) {
        platform::Ref<WorldSpaceDropManager> self(this);
        gem->DropGem([self] {
            if (WorldSpaceDropManager* m = self.Get()) m->GemDropCompleteAction();
        });
    }
}

void WorldSpaceDropManager::GemDropCompleteAction() {
    platform::GameObject* player = platform::Scene::Current().FindWithTag("Player");
    if (!player) return;
    platform::Ref<platform::Transform> playerTransform(&player->transform());
    platform::tween::Move(transform(), player->transform().position(), 0.7f)
        .SetEase(platform::Ease::InCirc)
        .OnComplete([playerTransform] {
            if (platform::Transform* t = playerTransform.Get())
                platform::tween::Scale(*t, 1.2f * t->localScale(), 0.2f)
                    .SetLoops(-1, platform::LoopType::Yoyo);
        });
}

}  // namespace Zanfor
