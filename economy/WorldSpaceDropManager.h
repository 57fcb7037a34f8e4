// WorldSpaceDropManager: scatters a burst of gems in the world. Gems never change the balance.
#pragma once

#include <memory>

#include "economy/CurrencyAnimator.h"
#include "platform/content/Prefab.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Zanfor {

class WorldSpaceDropManager : public platform::Component {
public:
    // Set in Awake, so with several managers the last one to wake is the one found here.
    static inline platform::Ref<WorldSpaceDropManager> Instance;
    // When null, CreateGem returns at once and the burst shows nothing.
    std::shared_ptr<platform::Prefab> GemTemplate;
    // Written by DropGems and read by each delayed CreateGem, so it must stay valid between the
    // two.
    glm::vec3 CurrentPos{0.0f};

    void Awake() override { Instance = this; }
    void DropGems(glm::vec3 pos, int count);
    void CreateGem();
    void PlayCollectSound() {}
    void GemDropCompleteAction();

    static void Describe(platform::TypeBuilder<WorldSpaceDropManager>& t) {
        t.Field("GemTemplate", &WorldSpaceDropManager::GemTemplate)
            .Field("CurrentPos", &WorldSpaceDropManager::CurrentPos);
        // DropGems schedules these two by string, so the names here must match the ones it passes
        // to Invoke.
        t.Method("CreateGem", &WorldSpaceDropManager::CreateGem)
            .Method("PlayCollectSound", &WorldSpaceDropManager::PlayCollectSound);
    }
};

}  // namespace Zanfor
