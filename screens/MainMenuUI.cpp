/*
 * Wires the main menu to the managers behind it: OnInit hooks up the buttons and the level and
 * balance events, and presses and events drive the rest. The two side views open and close by
 * switching whole game objects on and off, in step with a flag on the game manager. Hiding is
 * delayed: Deactivate starts a fade and the base class switches the screen off when it completes,
 * so OnActivate first kills a fade still running. Scene references are looked up at each use and
 * skipped when empty.
 */
#include "screens/MainMenuUI.h"

#include <fmt/format.h>

#include "core/BaseLevel.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "economy/CurrencyManager.h"
#include "engine/ui/UiTweens.h"
#include "run/RestaurantController.h"
#include "run/RunContext.h"
#include "screens/SettingsPanel.h"
#include "screens/shop/ShopController.h"
#include "screens/shop/SushiShopManager.h"

MAKIRUN_COMPONENT(Zanfor::MainMenuUI, "MainMenuUI")

namespace Zanfor {

namespace {
// Null is accepted and ignored, so callers can pass the result of Get() straight in.
void ShowObject(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Switches the whole game object that carries the component, not just the component. An empty
// reference is ignored.
template <class C>
void ShowOwner(const engine::Ref<C>& c, bool on) {
    if (C* component = c.Get()) component->gameObject().SetActive(on);
}
}  // namespace

void MainMenuUI::Describe(engine::TypeBuilder<MainMenuUI>& t) {
    DescribeBase(t);
    t.Field("PlayButton", &MainMenuUI::PlayButton)
        .Required()
        .Field("LevelText", &MainMenuUI::LevelText)
        .Required()
        .Field("CoinText", &MainMenuUI::CoinText)
        .Required()
        .Field("Background", &MainMenuUI::Background)
        .Required();
    t.Field("SettingsPanel", &MainMenuUI::SettingsPanel)
        .Required()
        .Field("canvasGroup", &MainMenuUI::canvasGroup)
        .Required()
        .Field("sushiParent", &MainMenuUI::sushiParent)
        .Required()
        .Field("_shopController", &MainMenuUI::_shopController)
        .Required();
    // shopHeader is the one entry in this chain without Required(); OpenShopForOffer has a branch
    // for when it is not set.
    t.Field("bistroButton", &MainMenuUI::bistroButton)
        .Required()
        .Field("exitBistroButton", &MainMenuUI::exitBistroButton)
        .Required()
        .Field("sushiShopButton", &MainMenuUI::sushiShopButton)
        .Required()
        .Field("exitSushiShopButton", &MainMenuUI::exitSushiShopButton)
        .Required()
        .Field("shopHeader", &MainMenuUI::shopHeader);
    t.Field("sizeUpgradeButton", &MainMenuUI::sizeUpgradeButton)
        .Required()
        .Field("incomeUpgradeButton", &MainMenuUI::incomeUpgradeButton)
        .Required()
        .Field("backgroundColor", &MainMenuUI::backgroundColor);
    // Computed from the fade-out tween when asked, so there is no separate flag to keep in step.
    t.DumpOnly("fadingOut",
               [](const MainMenuUI& m) { return m.canvasGroupFadeOutTween.IsActive(); });
    t.Method("OpenSettingsMenu", &MainMenuUI::OpenSettingsMenu);
    t.Method("CloseSettingsMenu", &MainMenuUI::CloseSettingsMenu);
    t.Method("ShowBistro", &MainMenuUI::ShowBistro);
    t.Method("ExitBistro", &MainMenuUI::ExitBistro);
    t.Method("ShowShop", &MainMenuUI::ShowShop);
    t.Method("ExitShop", &MainMenuUI::ExitShop);
}

void MainMenuUI::Feedback() {
    RunContext::Sound(AudioItemType::ButtonEnter);
    RunContext::Haptic(HapticType::ImpactLight);
}

void MainMenuUI::OnInit() {
    if (engine::Button* b = PlayButton.Get())
        b->onClick.Add(this, &MainMenuUI::OnPlayButtonClicked);
    if (engine::Button* b = bistroButton.Get()) b->onClick.Add(this, &MainMenuUI::ShowBistro);
    if (engine::Button* b = exitBistroButton.Get()) b->onClick.Add(this, &MainMenuUI::ExitBistro);
    if (engine::Button* b = sushiShopButton.Get()) b->onClick.Add(this, &MainMenuUI::ShowShop);
    if (engine::Button* b = exitSushiShopButton.Get()) b->onClick.Add(this, &MainMenuUI::ExitShop);
    // Subscribed here rather than in OnActivate, so a hidden menu still takes new values and
    // repeated showings do not add more listeners.
    LevelManager::Instance().LevelLoaded.Add(this, &MainMenuUI::OnLevelLoaded);
    CurrencyManager::Instance().BalanceChanged.Add(this, &MainMenuUI::OnBalanceChanged);
    // The member SettingsPanel hides the class of the same name inside this class, hence the
    // Zanfor:: in front of the type.
    if (Zanfor::SettingsPanel* settings = SettingsPanel.Get()) settings->Init();
    ShopController::Instance = _shopController;
}

void MainMenuUI::OnActivate() {
    // A hide fade left running would keep pulling the alpha to 0 and then switch the screen off
    // through its completion callback, so it has to go before the alpha is set back to 1.
    canvasGroupFadeOutTween.Kill();
    levelTextFadeInTween.Kill();
    logoFadeInTween.Kill();
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1.0f;
    if (engine::Text* text = LevelText.Get())
        levelTextFadeInTween = engine::tween::Fade(*text, 1.0f, 0.5f);
    if (engine::Image* background = Background.Get()) {
        engine::Color c = background->color;
        // The alpha becomes 200 of 255, about 0.78, whatever it was before; red, green and blue
        // are kept.
        c.a = 200.0f / 255.0f;
        backgroundColor = c;
        background->color = c;
    }
    UpgradeButtons();
}

// Level 2 hides both buttons and level 3 shows them. OnActivate calls this at each showing, since
// the current level can change while the menu is hidden.
void MainMenuUI::UpgradeButtons() {
    BaseLevel* level = LevelManager::Instance().CurrentLevel.Get();
    // With no level there is nothing to upgrade for; the buttons wait for one.
    const bool show = level && level->LevelId >= 3;
    ShowObject(sizeUpgradeButton.Get(), show);
    ShowObject(incomeUpgradeButton.Get(), show);
}

// Stops a fade still under way when the screen goes off, so that its callback does not hide a
// screen that has been shown again since.
void MainMenuUI::OnDeactivate() {
    canvasGroupFadeOutTween.Kill();
}

// The screen is still active when this returns; the switch-off follows 0.25 seconds later. Without
// a canvas group there is nothing to fade and it goes at once. A second call during a fade kills
// that fade and starts a new one.
void MainMenuUI::Deactivate() {
    canvasGroupFadeOutTween.Kill();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        BaseUI::Deactivate();
        return;
    }
    // The callback holds a Ref and looks it up when the fade ends, because the screen may be
    // destroyed in the meantime.
    engine::Ref<MainMenuUI> self(this);
    canvasGroupFadeOutTween = engine::tween::Fade(*group, 0.0f, 0.25f).OnComplete([self] {
        // The qualified call reaches the base version; a plain Deactivate() would land in this
        // override and start another fade.
        if (MainMenuUI* m = self.Get()) m->BaseUI::Deactivate();
    });
}

void MainMenuUI::OnPlayButtonClicked() {
    GameManager::Instance().OnGameStartState();
}

void MainMenuUI::ShowBistro() {
    Feedback();
    // Set before the view changes and cleared last in ExitBistro, so the flag covers the whole
    // time the bistro is on screen. It is set even when no level is loaded and there is no camera
    // or canvas to show.
    GameManager::Instance().bistroOpen = true;
    if (BaseLevel* level = LevelManager::Instance().CurrentLevel.Get()) {
        ShowObject(level->restaurantCam.Get(), true);
        if (RestaurantController* bistro = level->restaurantController.Get())
            ShowObject(bistro->ingameCanvas.Get(), true);
    }
    ShowOwner(canvasGroup, false);
    ShowOwner(exitBistroButton, true);
    ShowOwner(bistroButton, false);
}

// Mirrors ShowBistro, but looks the level up afresh: the camera and canvas switched off are those
// of the level current now.
void MainMenuUI::ExitBistro() {
    Feedback();
    if (BaseLevel* level = LevelManager::Instance().CurrentLevel.Get()) {
        ShowObject(level->restaurantCam.Get(), false);
        if (RestaurantController* bistro = level->restaurantController.Get())
            ShowObject(bistro->ingameCanvas.Get(), false);
    }
    ShowOwner(canvasGroup, true);
    ShowOwner(exitBistroButton, false);
    ShowOwner(bistroButton, true);
    GameManager::Instance().bistroOpen = false;
}

// The button's way in. The feedback is kept out of OpenShop so that OpenShopForOffer can open the
// shop without a click.
void MainMenuUI::ShowShop() {
    Feedback();
    OpenShop();
}

// Switches the header and the exit button on at each opening, which also brings back whichever of
// them OpenShopForOffer hid earlier.
void MainMenuUI::OpenShop() {
    GameManager::Instance().shopOpen = true;
    ShowOwner(canvasGroup, false);
    ShowObject(sushiParent.Get(), true);
    ShowObject(shopHeader.Get(), true);
    ShowOwner(exitSushiShopButton, true);
    SushiShopManager& shop = SushiShopManager::Instance();
    ShowObject(shop.shopCamera.Get(), true);
    if (ShopController* controller = shop.shopController.Get()) controller->OpenTab(0);
}

// OpenShop has to come first, as it switches on the very header or button that is hidden here.
void MainMenuUI::OpenShopForOffer() {
    OpenShop();
    if (shopHeader)
        ShowObject(shopHeader.Get(), false);
    else
        ShowOwner(exitSushiShopButton, false);
}

// The tab call comes while the shop's objects are still switched on. CloseShop does not touch the
// tabs, so code that calls it directly leaves the selected tab alone.
void MainMenuUI::ExitShop() {
    Feedback();
    if (ShopController* controller = _shopController.Get()) controller->OpenTab(-1);
    CloseShop();
}

void MainMenuUI::CloseShop() {
    GameManager::Instance().shopOpen = false;
    ShowOwner(canvasGroup, true);
    ShowObject(sushiParent.Get(), false);
    ShowObject(SushiShopManager::Instance().shopCamera.Get(), false);
}

void MainMenuUI::SetLevelText(int32_t levelId) {
    if (engine::Text* text = LevelText.Get()) text->text = fmt::format("Level {0}", levelId);
}

void MainMenuUI::SetCoinText(int32_t currentCoin) {
    if (engine::Text* text = CoinText.Get()) text->text = fmt::format("{}", currentCoin);
}

void MainMenuUI::OpenSettingsMenu() {
    if (Zanfor::SettingsPanel* settings = SettingsPanel.Get()) settings->Activate();
    Feedback();
}

void MainMenuUI::CloseSettingsMenu() {
    if (Zanfor::SettingsPanel* settings = SettingsPanel.Get()) settings->Deactivate();
    Feedback();
}

// A null level leaves the last number on the label.
void MainMenuUI::OnLevelLoaded(BaseLevel* level) {
    if (level) SetLevelText(level->LevelId);
}

void MainMenuUI::OnBalanceChanged(int32_t amount) {
    SetCoinText(amount);
}

}  // namespace Zanfor
