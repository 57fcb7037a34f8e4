// UpgradeButton: one of the two upgrades on the main menu (a longer starting roll, a higher
// price for every piece), showing what the next step costs and buying it when pressed.
//
// The upgrade's level is not stored apart: it is read from the progress record (the sushi value
// for income, the start size for the roll) and indexes the upgrade's cost table. Every balance
// change refreshes the cost: an entry of 0 is the end ("Max.", not pressable), a cost above the
// balance shows the cost on a button that cannot be pressed, an affordable one can. An entry of
// -1 makes the next step free but leaves the button looking as it did, so it may still show the
// last price. A level past the end of a table (a remote table too short, or without its 0)
// counts as the end.
//
// A press buys through the upgrade manager at the cost read at that moment. Beside the
// cost label the button shows the current level ("Level 3", 1 before any purchase) and a coin
// before the price; the coin and the price are centred together on the button (this places them
// along x in their shared parent; their authored y and size are kept), and "Max." stands alone.
// A price the player cannot pay yet is written in _notEnoughFundsColor, else in the label's
// authored colour. That colour is taken from the label the first time the button paints it, not
// when the button wakes: the main menu holds the buttons hidden at start-up, so the first paint
// (maybe red) comes before they ever wake, and a colour read then would be the red.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zanfor {

class UpgradeButton : public engine::Component {
public:
    enum class UpgradeType : int32_t { Sushi = 0, Income = 1 };

    int32_t _cost = 0;
    UpgradeType _upgradeType = UpgradeType::Sushi;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _costText;
    engine::Ref<engine::Text> _levelText;          // optional
    engine::Ref<engine::RectTransform> _coinIcon;  // optional; hidden at "Max."
    engine::Color _notEnoughFundsColor{1.0f, 0.5f, 0.45f, 1.0f};

    void Init();
    void OnBalanceChange(int32_t money);
    void MaxedOut();
    void NotEnoughFunds();
    void ForcedAd();

    // The level's index in the cost table (0 before any purchase), from the progress record.
    int32_t LevelIndex() const;
    const std::vector<int32_t>& CostTable() const;

    static void Describe(engine::TypeBuilder<UpgradeButton>& t);

private:
    void SetInteractable(bool on);
    void ShowCost(const std::string& text, bool coin, bool affordable = true);
    bool initialised_ = false;
    bool costColorKnown_ = false;
    engine::Color costColor_ = engine::Color::white();
};

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::UpgradeButton::UpgradeType, Sushi, Income)
