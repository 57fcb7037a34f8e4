/*
 * OnBalanceChange does all the repainting: it derives the level from the record, looks up the cost
 * and picks one of the four outcomes. Init subscribes it and calls it once by hand for the first
 * paint. A press only hands the current _cost to the upgrade manager.
 */
#include "screens/UpgradeButton.h"

#include <fmt/format.h>

#include <cmath>

#include "core/GameManager.h"
#include "economy/CurrencyManager.h"
#include "economy/RemoteConfig.h"
#include "engine/scene/GameObject.h"
#include "screens/UpgradeManager.h"

MAKIRUN_COMPONENT(Zanfor::UpgradeButton, "UpgradeButton")

namespace Zanfor {

void UpgradeButton::Describe(engine::TypeBuilder<UpgradeButton>& t) {
    t.Field("_cost", &UpgradeButton::_cost)
        .Field("_upgradeType", &UpgradeButton::_upgradeType)
        .Field("_button", &UpgradeButton::_button)
        .Required()
        .Field("_costText", &UpgradeButton::_costText)
        .Required()
        .Field("_levelText", &UpgradeButton::_levelText)
        .Field("_coinIcon", &UpgradeButton::_coinIcon)
        .Field("_notEnoughFundsColor", &UpgradeButton::_notEnoughFundsColor);
    t.DumpOnly("levelIndex", [](const UpgradeButton& b) { return b.LevelIndex(); });
}

int32_t UpgradeButton::LevelIndex() const {
    // Takes the reference that may be null and tests it, so the level reads as 0 while there is no
    // game manager or no record.
    const GameManager* gm = GameManager::instance.Get();
    const PlayerStats* stats = gm ? gm->Stats.get() : nullptr;
    if (!stats) return 0;
    double index = 0;
    // A sushi value of 3 gives index 2. The start size grows in quarters from 1, so 1.5 also gives
    // 2; rounding keeps a slightly low 1.7499999 at 3, where truncation would give 2.
    if (_upgradeType == UpgradeType::Income)
        index = static_cast<double>(stats->SushiValue) - 1.0;
    else
        index = std::nearbyint((static_cast<double>(stats->PlayerStartSize) - 1.0) * 4.0);
    // A record below the start (an old save's value 0, a damaged size) shows the first step.
    if (!(index > 0)) return 0;
    // Casting a double beyond the range of int32_t is undefined, so large values stop at one
    // billion. NaN has already left through the negated test above.
    return index > 1e9 ? 1000000000 : static_cast<int32_t>(index);
}

const std::vector<int32_t>& UpgradeButton::CostTable() const {
    return _upgradeType == UpgradeType::Income ? RemoteConfig::IncomeUpgradeRequirements
                                               : RemoteConfig::SushiUpgradeRequirements;
}

void UpgradeButton::Init() {
    // A second run would add both listeners again, and one press would then buy twice.
    if (initialised_) return;
    initialised_ = true;
    CurrencyManager& currency = CurrencyManager::Instance();
    currency.BalanceChanged.Add(this, &UpgradeButton::OnBalanceChange);
    OnBalanceChange(currency.Balance());
    engine::Button* button = _button.Get();
    if (!button) return;
    // The handler holds a Ref and looks the component up at each press, doing nothing if it has
    // gone. Reading _cost inside the handler gives the price of the latest refresh, not the one
    // known at Init.
    engine::Ref<UpgradeButton> self(this);
    button->onClick.Add(this, [self] {
        UpgradeButton* b = self.Get();
        if (!b) return;
        if (b->_upgradeType == UpgradeType::Income)
            UpgradeManager::Instance().IncomeUpgrade(b->_cost);
        else
            UpgradeManager::Instance().SushiUpgrade(b->_cost);
    });
}

void UpgradeButton::OnBalanceChange(int32_t money) {
    const int32_t index = LevelIndex();
    if (engine::Text* level = _levelText.Get())
        level->text = fmt::format("Level {}", static_cast<int64_t>(index) + 1);
    const std::vector<int32_t>& table = CostTable();
    // With a table of 50, 100, 0, index 1 costs 100, while index 2 and everything past the end
    // give 0.
    _cost = static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : 0;
    // The markers 0 and -1 are tested before the comparison with money, because with a balance of
    // 0 or more both would pass as affordable prices.
    if (_cost == 0) {
        MaxedOut();
    } else if (_cost == -1) {
        ForcedAd();
    } else if (_cost > money) {
        NotEnoughFunds();
    } else {
        SetInteractable(true);
        ShowCost(fmt::format("{}", _cost), true);
    }
}

void UpgradeButton::MaxedOut() {
    SetInteractable(false);
    ShowCost("Max.", false);
}

void UpgradeButton::NotEnoughFunds() {
    SetInteractable(false);
    ShowCost(fmt::format("{}", _cost), true, false);
}

void UpgradeButton::ForcedAd() {
    // Replaces the marker with a price of 0, so a press does not hand -1 to the upgrade manager.
    _cost = 0;
}

void UpgradeButton::SetInteractable(bool on) {
    if (engine::Button* b = _button.Get()) {
        b->interactable = on;
        b->UpdateTint();
    }
}

void UpgradeButton::ShowCost(const std::string& text, bool coin, bool affordable) {
    engine::Text* label = _costText.Get();
    if (label) {
        if (!costColorKnown_) {
            costColor_ = label->color;
            costColorKnown_ = true;
        }
        label->text = text;
        label->color = affordable ? costColor_ : _notEnoughFundsColor;
    }
    engine::RectTransform* icon = _coinIcon.Get();
    if (icon) icon->gameObject().SetActive(coin);
    // The icon has been switched above even when there is no label; only the placing below needs
    // the label's rect.
    engine::RectTransform* textRect =
        label ? label->GetComponent<engine::RectTransform>() : nullptr;
    if (!textRect) return;
    // Coin, a gap of a fifth of the coin, then the digits, centred as one group.
    const float coinWidth = coin && icon ? icon->rect().width : 0.0f;
    const float gap = coinWidth * 0.2f;
    // Measured after the new text is set, since the width must belong to the digits now shown.
    const float textWidth = label->preferredWidth();
    const float group = coinWidth + gap + textWidth;
    // A coin 40 wide and digits 72 wide give a gap of 8 and a group of 120: the text goes to x =
    // 24 and the coin to -40. With centred pivots the coin spans -60 to -20 and the text -12 to
    // 60. Without a coin the text lands at 0.
    textRect->anchoredPosition.x = group * 0.5f - textWidth * 0.5f;
    if (icon && coin) icon->anchoredPosition.x = -group * 0.5f + coinWidth * 0.5f;
}

}  // namespace Zanfor
