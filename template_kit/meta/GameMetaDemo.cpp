/*
 * Draws one level and its table of values, and redraws them from the manager's change event. A
 * button handler only calls the CrewLevel setter; the setter stores the value and invokes
 * CrewLevelChanged, which comes back to Show with the new level. The component keeps no level of
 * its own, so the manager stays the single source.
 */
#include "template_kit/meta/GameMetaDemo.h"

#include <fmt/format.h>

#include "template_kit/meta/GameMetaManager.h"

MAKIRUN_COMPONENT(Zanfor::GameMetaDemo, "GameMetaDemo")

namespace Zanfor {

void GameMetaDemo::Describe(engine::TypeBuilder<GameMetaDemo>& t) {
    t.Field("levelText", &GameMetaDemo::levelText)
        .Field("valuesText", &GameMetaDemo::valuesText)
        .Field("lessButton", &GameMetaDemo::lessButton)
        .Field("moreButton", &GameMetaDemo::moreButton);
}

void GameMetaDemo::Start() {
    GameMetaManager& meta = GameMetaManager::Instance();
    meta.CrewLevelChanged.Add(this, &GameMetaDemo::Show);
    // Each button is optional: an empty reference leaves that step unwired and the rest still
    // works.
    if (engine::Button* b = lessButton.Get())
        b->onClick.Add(this, &GameMetaDemo::OnLessButtonClicked);
    if (engine::Button* b = moreButton.Get())
        b->onClick.Add(this, &GameMetaDemo::OnMoreButtonClicked);
    // The event fires only when the setter is called, so the first table has to be drawn by hand.
    Show(meta.CrewLevel());
}

void GameMetaDemo::OnLessButtonClicked() {
    GameMetaManager& meta = GameMetaManager::Instance();
    // At level 1 the setter is not called, so no event fires and the text stays as it is.
    if (meta.CrewLevel() > 1) meta.CrewLevel(meta.CrewLevel() - 1);
}

void GameMetaDemo::OnMoreButtonClicked() {
    GameMetaManager& meta = GameMetaManager::Instance();
    meta.CrewLevel(meta.CrewLevel() + 1);
}

std::string GameMetaDemo::Values(int32_t level) {
    const GameMetaManager& m = GameMetaManager::Instance();
    auto open = [](bool unlocked) { return unlocked ? "open" : "locked"; };
    // Twelve placeholders match twelve arguments by position; a new value needs both, and its
    // place here decides which line it lands on.
    return fmt::format(
        "{}\n{}\n{}\n{}\n{}\n{}\n{}\n{}\n{}\n{}\n{}\n{}", m.GetHeroDamage(level),
        m.GetZombieHealth(level), m.GetZombieSpeed(level), m.GetZombieCoinAmount(level),
        m.GetRangerDamage(level), m.GetRangerUpgradeCost(level), m.GetRangerHireCost(level),
        m.GetHeroRangerUpgradeCost(level), m.GetSpikeCost(level), open(m.IsCrewModeUnlocked(level)),
        open(m.IsHeroUpgradeUnlocked(level)), open(m.IsMapModeUnlocked(level)));
}

void GameMetaDemo::Show(int32_t level) {
    if (engine::Text* t = levelText.Get()) t->text = fmt::format("Level {}", level);
    if (engine::Text* t = valuesText.Get()) t->text = Values(level);
}

}  // namespace Zanfor
