// RestaurantController: the bistro before every level end. Up to five tables, bought once with
// money and kept for good (`GameData::unlockedTables`, saved with the progress record); during a
// run the runner stops here, and one tap serves a piece from the chain's tail to each bought
// table, where it pays its price and the table's bonus.
//
// Offers: the tables are bought in order. Bought tables plus one have buttons on offer; the one
// not yet bought shows its money button when the balance covers its price and, when it does not,
// its ad button, or its locked marker with the price where no rewarded advertisement can be
// shown (this build has no ad provider, and a button that cannot give what it offers is never
// shown). Every balance change re-decides (so the offer flips as the balance crosses the price).
// Tables further on keep their authored locked marker.
//
// The stop: chain pieces entering the bistro's trigger centre the runner (which also ends
// steering for the rest of the level) and set the level-end speed; the hand arriving stops it
// half a second later and asks the HUD for the sell button (`SellButtonShown`, since the HUD
// lives in a room above this one). The tap hides the button (`SellButtonHidden`), serves, and
// sends the runner on to the level end 0.8 seconds later.
//
// Every authored reference may be missing: the linter and the level manager name it, and the
// bistro goes on without that element (a table without its button is simply not offered).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
class Text;
}  // namespace engine

namespace Zanfor {

class PlayerController;
class CarriageController;

class RestaurantController : public engine::Component {
public:
    static constexpr int kTableCount = 5;

    std::vector<engine::Ref<engine::GameObject>> tables;
    std::vector<engine::Ref<engine::Transform>> sushiPositions;
    std::vector<int32_t> tableAdAmounts;
    std::vector<engine::Ref<engine::GameObject>> adButtons;
    std::vector<engine::Ref<engine::GameObject>> moneyButtons;
    std::vector<engine::Ref<engine::GameObject>> lockedButtons;
    std::vector<engine::Ref<engine::Text>> priceTexts;
    std::vector<engine::Ref<engine::Text>> lockedTexts;
    std::vector<int32_t> bonuses;
    int32_t unlockedTableSize = 1;
    engine::Ref<engine::GameObject> ingameCanvas;
    engine::Ref<PlayerController> playerController;
    engine::Ref<CarriageController> carriageController;

    // Raised when the runner waits at a bistro for the tap, and when the tap is taken. The HUD
    // shows and hides its sell button on them.
    static engine::Event<RestaurantController*>& SellButtonShown();
    static engine::Event<RestaurantController*>& SellButtonHidden();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void BuyTable(int32_t id);
    // False, and nothing shown, when the table cannot be recorded as bought.
    bool UnlockTable(int32_t id);
    // The ad button's action: a finished rewarded advertisement grants the table.
    void WatchAdForTable(int32_t id);
    void SetButtons();
    void SetActivatedTables();
    void HideAllButtons();
    void ShowRestaurantUI();
    void SellSushies();
    void MovePlayer();
    void OnBalanceChanged(int32_t obj);

    // Fault lines for every authored reference left empty, in the linter's form.
    void MissingReferences(const std::string& file, std::vector<std::string>& faults) const;
    static void Check(engine::GameObject& root, const std::string& file,
                      std::vector<std::string>& faults);

    static void Describe(engine::TypeBuilder<RestaurantController>& t);

private:
    void BindButtons();
    bool buttonsBound_ = false;
    bool subscribed_ = false;
    bool served_ = false;
    // Each table model's size as authored, which its reveal bounces up to a little beyond.
    std::vector<glm::vec3> tableScales_;
};

}  // namespace Zanfor
