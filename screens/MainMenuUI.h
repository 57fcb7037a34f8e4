// MainMenuUI: the screen between levels (state MAIN_MENU): the level number, the balance beside a
// coin, the play area (a press anywhere that takes no control starts the run, see the game
// manager), the settings button, the two upgrade buttons from level 3 on, and the doors to two
// side views: the bistro, seen through the level's own bistro camera with the bistro's table
// offers, and the cosmetic shop's 3D display.
//
// While a side view is open the menu's controls are hidden and the game manager's bistroOpen or
// shopOpen flag keeps a press from starting the run. Every button clicks and gives a light
// haptic, except the play area, which just starts the run.
//
// The labels follow the level and balance events for as long as the screen exists, shown or not.
// Each showing restores the controls, fades the level title in and re-decides the upgrade
// buttons; hiding fades the controls out over a quarter of a second before the screen goes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/BaseUI.h"

namespace Zanfor {

class BaseLevel;
class SettingsPanel;
class ShopController;

class MainMenuUI : public BaseUI {
public:
    engine::Ref<engine::Button> PlayButton;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> CoinText;
    engine::Ref<engine::Image> Background;
    engine::Ref<Zanfor::SettingsPanel> SettingsPanel;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> sushiParent;
    engine::Ref<ShopController> _shopController;
    engine::Ref<engine::Button> bistroButton;
    engine::Ref<engine::Button> exitBistroButton;
    engine::Ref<engine::Button> sushiShopButton;
    engine::Ref<engine::Button> exitSushiShopButton;
    engine::Ref<engine::GameObject> shopHeader;  // optional: the shop's title and close
    engine::Ref<engine::GameObject> sizeUpgradeButton;
    engine::Ref<engine::GameObject> incomeUpgradeButton;
    engine::Color backgroundColor = engine::Color::white();
    engine::Tween canvasGroupFadeOutTween;
    engine::Tween levelTextFadeInTween;
    engine::Tween logoFadeInTween;

    void OnInit() override;
    void SetUIState() override { instanceState = GameState::MAIN_MENU; }
    void OnActivate() override;
    void OnDeactivate() override;
    void Deactivate() override;

    void UpgradeButtons();
    void OnPlayButtonClicked();
    void ShowBistro();
    void ExitBistro();
    void ShowShop();
    void OpenShop();
    // The shop as the level-complete reward shows an offered item over it: without its header
    // (its title and close button; the close button alone if no header is set), since the
    // offer's banner takes the title's place and its get and close are the way out.
    void OpenShopForOffer();
    void ExitShop();
    void CloseShop();
    void SetLevelText(int32_t levelId);
    void SetCoinText(int32_t currentCoin);
    void OpenSettingsMenu();
    void CloseSettingsMenu();
    void OnLevelLoaded(BaseLevel* level);
    void OnBalanceChanged(int32_t amount);

    // The press of a menu button: the click sound and a light haptic.
    static void Feedback();

    static void Describe(engine::TypeBuilder<MainMenuUI>& t);
};

}  // namespace Zanfor
