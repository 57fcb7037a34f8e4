// The main menu and its settings on the real game scene, pressed the way a player presses them:
// through the event system, or through the pointer for presses that take no control.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SaveLoadManager.h"
#include "economy/CurrencyManager.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticBackend.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/EventSystem.h"
#include "run/RestaurantController.h"
#include "screens/MainMenuUI.h"
#include "screens/SettingsPanel.h"
#include "screens/UIManager.h"
#include "screens/shop/ShopController.h"
#include "screens/shop/SushiShopManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/SampleSaves.h"

using namespace Zanfor;

namespace {

const std::string kMenu = "/Canvas/MainMenuUI";
const std::string kGroup = kMenu + "/Content/Group";

// The game scene booted into the main menu at 1080 x 1920, with sound and haptics recorded.
class MainMenuTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        audio = &engine::AudioBackend::Use(std::make_unique<engine::RecordingAudioBackend>());
        haptics = &engine::Haptics::Use(std::make_unique<engine::RecordingHapticBackend>());
    }
    void Start(const Save* save = nullptr) {
        if (save) {
            ASSERT_TRUE(test::WriteSave(dataDir, *save));
        }
        Boot();
        Frames(2);
        gm = &GameManager::Instance();
        menu = dynamic_cast<MainMenuUI*>(UIManager::Instance().MainMenuUI.Get());
        ASSERT_TRUE(menu) << "the scene's screen manager holds the main menu";
        ASSERT_EQ(gm->currentGameState, GameState::MAIN_MENU);
        ASSERT_TRUE(menu->IsActive);
    }
    engine::GameObject& Control(const std::string& path) {
        engine::GameObject* go = engine::EventSystem::FindControl(path);
        EXPECT_TRUE(go) << path;
        return *go;
    }
    void Click(const std::string& path) { engine::EventSystem::Current()->Click(Control(path)); }
    // A press and release through the pointer, a frame each.
    void Tap(glm::vec2 at) {
        engine::Input::FeedPointerDown(at);
        Frames(1);
        engine::Input::FeedPointerUp(at);
        Frames(1);
    }
    glm::vec2 CentreOf(const std::string& path) {
        glm::vec2 c(0.0f);
        EXPECT_TRUE(engine::EventSystem::ScreenCenter(Control(path), c)) << path;
        return c;
    }
    int Clicks() {
        const auto plays = audio->Plays();
        return static_cast<int>(std::count_if(
            plays.begin(), plays.end(), [](const auto& p) { return p.clip == "ButtonEnter"; }));
    }
    int Buzzes() {
        const auto names = haptics->Names();
        return static_cast<int>(std::count(names.begin(), names.end(), "ImpactLight"));
    }
    bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    template <class C>
    bool Shown(const engine::Ref<C>& c) {
        return c && c->gameObject().activeSelf();
    }
    // Enters the main menu again on level `n`, as the level-complete screen leads back to it.
    void MenuOnLevel(int n) {
        LevelManager::Instance().LevelIndex = n;
        gm->ChangeState(GameState::MAIN_MENU);
        Frames(2);
    }

    engine::RecordingAudioBackend* audio = nullptr;
    engine::RecordingHapticBackend* haptics = nullptr;
    GameManager* gm = nullptr;
    MainMenuUI* menu = nullptr;
};

TEST_F(MainMenuTest, TheTitleBalanceAndUpgradeButtonsFollowTheLevelAndTheMoney) {
    Start();
    EXPECT_EQ(menu->LevelText->text, "Level 1");
    EXPECT_EQ(menu->CoinText->text, "100") << "a new player's balance, heard at start-up";
    EXPECT_NEAR(menu->Background->color.a, 200.0f / 255.0f, 1e-6f);
    EXPECT_EQ(menu->backgroundColor, menu->Background->color);

    const struct {
        int level;
        bool upgrades;
    } cases[] = {{2, false}, {3, true}, {1, false}, {9, true}};
    for (const auto& c : cases) {
        MenuOnLevel(c.level);
        EXPECT_EQ(menu->LevelText->text, "Level " + std::to_string(c.level));
        EXPECT_EQ(Shown(menu->sizeUpgradeButton), c.upgrades) << "level " << c.level;
        EXPECT_EQ(Shown(menu->incomeUpgradeButton), c.upgrades) << "level " << c.level;
        // Each holder carries its upgrade button.
        EXPECT_TRUE(menu->sizeUpgradeButton->transform().Find("SizeUpgradeButton"));
        EXPECT_TRUE(menu->incomeUpgradeButton->transform().Find("IncomeUpgradeButton"));
    }

    // The coin label follows the balance while the menu is hidden, in plain digits.
    gm->ChangeState(GameState::PLAY);
    RunFor(0.5f);
    EXPECT_FALSE(menu->IsActive);
    CurrencyManager::Instance().Gain(123456);
    EXPECT_EQ(menu->CoinText->text, "123556");
}

TEST_F(MainMenuTest, LeavingForARunFadesTheControlsOutBeforeTheMenuGoes) {
    Start();
    gm->ChangeState(GameState::PLAY);
    RunFor(0.12f);
    EXPECT_TRUE(menu->IsActive) << "still shown while it fades";
    EXPECT_GT(menu->canvasGroup->alpha, 0.2f);
    EXPECT_LT(menu->canvasGroup->alpha, 0.8f);
    RunFor(0.2f);
    EXPECT_FALSE(menu->IsActive);
    EXPECT_FALSE(menu->UIParent()->gameObject().activeSelf());

    // Back to the menu: whole again, the fade of the last leave gone with it.
    gm->ChangeState(GameState::MAIN_MENU);
    EXPECT_TRUE(menu->IsActive);
    EXPECT_FLOAT_EQ(menu->canvasGroup->alpha, 1.0f);
}

TEST_F(MainMenuTest, SettingsShowTheStoredModesBeforeTheyAreFirstOpened) {
    Save save = test::TablesZeroAndTwoSave();
    save.AudioMode = 0;
    save.VibrationMode = 1;
    Start(&save);
    SettingsPanel& settings = *menu->SettingsPanel;
    EXPECT_FALSE(settings.gameObject().activeSelf());
    EXPECT_EQ(settings.audioButtonImage->sprite, settings.audioOffSprite);
    EXPECT_EQ(settings.vibrationButtonImage->sprite, settings.vibrationOnSprite);
}

// Each toggle flips the mode (saved at once) and then clicks: the click of turning sound off is
// not heard, that of turning it on is; turning vibration off gives no haptic, turning it on does.
TEST_F(MainMenuTest, TurningSoundOrVibrationOffIsQuietAndTurningItOnIsNot) {
    Start();
    Click(kGroup + "/SettingsButton");
    RunFor(0.6f);
    SettingsPanel& settings = *menu->SettingsPanel;
    ASSERT_TRUE(settings.IsActive);
    const std::string row = kGroup + "/SettingsPanel/Card/";

    const struct {
        const char* toggle;
        int audio, vibration, clicks, buzzes;
    } steps[] = {{"Sound/Switch", 0, 1, 0, 1},
                 {"Sound/Switch", 1, 1, 1, 1},
                 {"Vibration/Switch", 1, 0, 1, 0},
                 {"Vibration/Switch", 1, 1, 1, 1}};
    for (const auto& s : steps) {
        const int clicks = Clicks(), buzzes = Buzzes();
        Click(row + s.toggle);
        EXPECT_EQ(gm->AudioMode, s.audio) << s.toggle;
        EXPECT_EQ(gm->VibrationMode, s.vibration) << s.toggle;
        EXPECT_EQ(Clicks() - clicks, s.clicks) << s.toggle;
        EXPECT_EQ(Buzzes() - buzzes, s.buzzes) << s.toggle;
        EXPECT_EQ(settings.audioButtonImage->sprite,
                  s.audio == 1 ? settings.audioOnSprite : settings.audioOffSprite);
        EXPECT_EQ(settings.vibrationButtonImage->sprite,
                  s.vibration == 1 ? settings.vibrationOnSprite : settings.vibrationOffSprite);
        const auto saved = SaveLoadManager::Load();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->AudioMode, s.audio);
        EXPECT_EQ(saved->VibrationMode, s.vibration);
    }
}

TEST_F(MainMenuTest, SettingsFadeInAndOutAndACloseDuringTheFadeInTakesOver) {
    Start();
    SettingsPanel& settings = *menu->SettingsPanel;
    const int clicks = Clicks();
    menu->OpenSettingsMenu();
    EXPECT_EQ(Clicks() - clicks, 1);
    EXPECT_TRUE(settings.IsActive);
    EXPECT_FLOAT_EQ(settings.canvasGroup->alpha, 0.0f);
    RunFor(0.25f);
    const float half = settings.canvasGroup->alpha;
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 1.0f);

    Click(kGroup + "/SettingsPanel/Card/Close");
    EXPECT_EQ(Clicks() - clicks, 2);
    RunFor(0.1f);
    EXPECT_LT(settings.canvasGroup->alpha, half) << "the fade-out wins over the fade-in";
    EXPECT_TRUE(settings.gameObject().activeSelf()) << "shown until the fade is over";
    RunFor(0.45f);
    EXPECT_FALSE(settings.IsActive);
    EXPECT_FALSE(settings.gameObject().activeSelf());

    menu->OpenSettingsMenu();
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(settings.canvasGroup->alpha, 1.0f);
}

// A press that takes no control starts the run; over the settings nothing does: the card keeps
// the press and the dimmed screen around it closes the settings.
TEST_F(MainMenuTest, APressOnTheSettingsNeverStartsTheRun) {
    Start();
    Click(kGroup + "/SettingsButton");
    RunFor(0.6f);
    const glm::vec2 card = CentreOf(kGroup + "/SettingsPanel/Card");
    Tap(card);
    RunFor(0.6f);
    EXPECT_EQ(gm->currentGameState, GameState::MAIN_MENU);
    EXPECT_TRUE(menu->SettingsPanel->IsActive);

    Tap({540, 1800});  // the dimmed screen above the card
    RunFor(0.6f);
    EXPECT_EQ(gm->currentGameState, GameState::MAIN_MENU);
    EXPECT_FALSE(menu->SettingsPanel->IsActive);

    Tap({540, 1800});
    EXPECT_EQ(gm->currentGameState, GameState::PLAY) << "with the settings gone, it plays";
}

// In a landscape window the menu stands in a portrait frame at the middle (1920 x 1080: 656 to
// 1264 px); beside it is the level. There a tap starts the run as anywhere off a control does,
// except while the settings are open: their dim covers the whole window, so a tap beside the
// frame closes them, as a tap on the dim within it does.
TEST_F(MainMenuTest, InALandscapeWindowATapBesideTheFrameActsAsATapOnWhatCoversTheScreen) {
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
    Start();
    Click(kGroup + "/SettingsButton");
    RunFor(0.6f);
    ASSERT_TRUE(menu->SettingsPanel->IsActive);
    Tap({100, 540});
    RunFor(0.6f);
    EXPECT_EQ(gm->currentGameState, GameState::MAIN_MENU) << "the dim took the tap";
    EXPECT_FALSE(menu->SettingsPanel->IsActive);

    Tap({1820, 540});
    EXPECT_EQ(gm->currentGameState, GameState::PLAY);
}

TEST_F(MainMenuTest, ThePlayAreaStartsTheRunWithoutAClick) {
    Start();
    const int clicks = Clicks();
    Click(kGroup + "/PlayArea");
    EXPECT_EQ(gm->currentGameState, GameState::PLAY);
    EXPECT_EQ(Clicks(), clicks) << "the play button gives no feedback";
}

// While a side view is open a held pointer does not start the run; once it is closed, a tap
// does. Every door and every way back clicks and buzzes once.
TEST_F(MainMenuTest, TheBistroAndTheShopKeepAPressFromStartingTheRun) {
    Start();
    BaseLevel& level = *LevelManager::Instance().CurrentLevel;
    RestaurantController& bistro = *level.restaurantController;
    SushiShopManager& shop = SushiShopManager::Instance();

    int clicks = Clicks(), buzzes = Buzzes();
    Click(kGroup + "/BistroButton");
    EXPECT_TRUE(gm->bistroOpen);
    EXPECT_TRUE(Shown(level.restaurantCam));
    EXPECT_TRUE(Shown(bistro.ingameCanvas));
    EXPECT_FALSE(Shown(menu->canvasGroup));
    EXPECT_TRUE(Shown(menu->exitBistroButton));
    EXPECT_FALSE(Shown(menu->bistroButton));
    engine::Input::FeedPointerDown({540, 700});
    RunFor(0.5f);
    engine::Input::FeedPointerUp({540, 700});
    Frames(1);
    EXPECT_EQ(gm->currentGameState, GameState::MAIN_MENU) << "held over the bistro";
    Click(kMenu + "/Content/ExitBistroButton");
    EXPECT_FALSE(gm->bistroOpen);
    EXPECT_FALSE(Shown(level.restaurantCam));
    EXPECT_FALSE(Shown(bistro.ingameCanvas));
    EXPECT_TRUE(Shown(menu->canvasGroup));
    EXPECT_FALSE(Shown(menu->exitBistroButton));
    EXPECT_TRUE(Shown(menu->bistroButton));
    EXPECT_EQ(Clicks() - clicks, 2);
    EXPECT_EQ(Buzzes() - buzzes, 2);

    clicks = Clicks(), buzzes = Buzzes();
    Click(kGroup + "/ShopButton");
    EXPECT_TRUE(gm->shopOpen);
    EXPECT_TRUE(Shown(menu->sushiParent));
    EXPECT_TRUE(Shown(shop.shopCamera));
    EXPECT_FALSE(Shown(menu->canvasGroup));
    EXPECT_EQ(menu->_shopController->OpenTabIndex(), 0) << "the hands first";
    engine::Input::FeedPointerDown({540, 1500});  // over the turning model
    RunFor(0.5f);
    engine::Input::FeedPointerUp({540, 1500});
    Frames(1);
    EXPECT_EQ(gm->currentGameState, GameState::MAIN_MENU) << "held over the shop";
    Click(kMenu + "/ItemShop/Header/ExitButton");
    EXPECT_FALSE(gm->shopOpen);
    EXPECT_FALSE(Shown(menu->sushiParent));
    EXPECT_FALSE(Shown(shop.shopCamera));
    EXPECT_TRUE(Shown(menu->canvasGroup));
    EXPECT_EQ(Clicks() - clicks, 2);
    EXPECT_EQ(Buzzes() - buzzes, 3) << "and the hands' list lit its first page dot";

    Tap({540, 1500});
    EXPECT_EQ(gm->currentGameState, GameState::PLAY);
}

// The shop-loop reward shows its item in the shop and leaves through CloseShop: that alone
// leaves the tabs as they were, while the shop's own close button closes them all.
TEST_F(MainMenuTest, ExitShopClosesEveryTabAndCloseShopAloneLeavesThem) {
    Start();
    ShopController& controller = *menu->_shopController;
    EXPECT_EQ(ShopController::Instance.Get(), &controller);
    const int clicks = Clicks();
    menu->OpenShop();
    EXPECT_EQ(Clicks(), clicks) << "no feedback of its own";
    controller.OpenTab(2);
    menu->CloseShop();
    EXPECT_FALSE(gm->shopOpen);
    EXPECT_FALSE(Shown(menu->sushiParent));
    EXPECT_FALSE(Shown(SushiShopManager::Instance().shopCamera));
    EXPECT_EQ(controller.OpenTabIndex(), 2);
    EXPECT_TRUE(Shown(SushiShopManager::Instance().itemPanels[2]));

    menu->OpenShop();
    EXPECT_EQ(controller.OpenTabIndex(), 0);
    menu->ExitShop();
    EXPECT_EQ(controller.OpenTabIndex(), -1);
    for (const auto& panel : SushiShopManager::Instance().itemPanels) EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(Clicks() - clicks, 1);
}

}  // namespace
