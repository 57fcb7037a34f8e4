// WorldSpaceDropManager: scatters a burst of gems in the world. Gems never change the balance.
#pragma once

#include <memory>

#include "economy/CurrencyAnimator.h"
#include "engine/content/Prefab.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Zanfor {

// Holds the template and position that the delayed CreateGem calls read when they run, not when
// DropGems schedules them.
class WorldSpaceDropManager : public engine::Component {
public:
    // Empty until an Awake has run; with several managers, the last to wake is the one found here.
    static inline engine::Ref<WorldSpaceDropManager> Instance;
    std::shared_ptr<engine::Prefab> GemTemplate;
    glm::vec3 CurrentPos{0.0f};

    void Awake() override { Instance = this; }
    void DropGems(glm::vec3 pos, int count);
    void CreateGem();
    void PlayCollectSound() {}
    void GemDropCompleteAction();

    static void Describe(engine::TypeBuilder<WorldSpaceDropManager>& t) {
        t.Field("GemTemplate", &WorldSpaceDropManager::GemTemplate)
            .Field("CurrentPos", &WorldSpaceDropManager::CurrentPos);
        // DropGems passes these names to engine::Invoke as strings, so renaming either method
        // means changing both places.
        t.Method("CreateGem", &WorldSpaceDropManager::CreateGem)
            .Method("PlayCollectSound", &WorldSpaceDropManager::PlayCollectSound);
    }
};

}  // namespace Zanfor
