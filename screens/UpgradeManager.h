// UpgradeManager: buys the two upgrades. The income upgrade raises the value every sushi piece is
// multiplied by; the roll upgrade makes the runner's starting roll a quarter longer (and grows the
// roll of the runner waiting on the menu at once).
//
// A purchase checks the balance against the cost the button passes; too little does nothing at
// all. Otherwise the progress record changes first and the money is spent last, so the save the
// spend writes holds the new level and the balance change it announces shows every button the
// next level's cost. Its buttons are set up at the end of the game's start-up, once the progress
// is loaded; a button slot left empty, or a button missing an authored part, is reported then
// (file, object, field) and the others go on.
//
// It lives with the screens because it reaches into rooms the economy may not include: the
// runner and the pieces (run) and the click feedback (services).
#pragma once

#include <cstdint>
#include <vector>

#include "core/IManager.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Singleton.h"
#include "screens/UpgradeButton.h"

namespace Zanfor {

class UpgradeManager : public Singleton<UpgradeManager>, public IManager {
public:
    std::vector<engine::Ref<UpgradeButton>> _upgradeButtons;

    void Init() override;
    void EndInit() override {}
    void IncomeUpgrade(int32_t cost);
    void SushiUpgrade(int32_t cost);

    static void Describe(engine::TypeBuilder<UpgradeManager>& t) {
        t.Field("_upgradeButtons", &UpgradeManager::_upgradeButtons);
    }
};

}  // namespace Zanfor
