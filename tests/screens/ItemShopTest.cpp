// The cosmetic shop on the real game scene: its item buttons, tabs, paged lists and turning
// platform, pressed and dragged through the event system as a player would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SaveLoadManager.h"
#include "economy/GameData.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "run/Slicer.h"
#include "run/SushiController.h"
#include "screens/MainMenuUI.h"
#include "screens/UIManager.h"
#include "screens/shop/ItemButton.h"
#include "screens/shop/ScrollViewController.h"
#include "screens/shop/ShopController.h"
#include "screens/shop/SushiShopManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/SampleSaves.h"

using namespace Zanfor;

namespace {

const std::string kShop = "/Canvas/MainMenuUI/ItemShop";
// Built from kShop, so it must stay below it: constants in one file are initialised in the order
// they are written.
const std::string kPanels = kShop + "/Sheet/Panels";

// The list of each tab and the names its items go by.
struct Kind {
    // The name function turns a zero-based id into the object's one-based name. Hands are padded
    // to two digits, while the other kinds have a fixed 0 in front: id 9 gives Hand10, but
    // Sushi010 and Board010.
    ItemType type;
    const char* panel;
    const char* grid;
    std::string (*name)(int id);
};
// The order is that of the tabs. The tests use one index for this table, for OpenTab and for the
// shop's platform parents, so a reordering here would pair a kind with the wrong tab.
const Kind kKinds[] = {
    {ItemType::hand, "Hands", "Content", [](int id) { return fmt::format("Hand{:02}", id + 1); }},
    {ItemType::sushi, "Sushies", "Grid", [](int id) { return fmt::format("Sushi0{}", id + 1); }},
    {ItemType::board, "Boards", "Grid", [](int id) { return fmt::format("Board0{}", id + 1); }},
};

class ItemShopTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        haptics = &engine::Haptics::Use(std::make_unique<engine::RecordingHapticBackend>());
    }
    void Start(const Save* save = nullptr) {
        if (save) {
            ASSERT_TRUE(test::WriteSave(dataDir, *save));
        }
        Boot();
        Frames(2);
        menu = dynamic_cast<MainMenuUI*>(UIManager::Instance().MainMenuUI.Get());
        ASSERT_TRUE(menu);
        shop = &SushiShopManager::Instance();
        data = &GameData::Instance();
    }
    void OpenTab(int tab) {
        if (!GameManager::Instance().shopOpen) menu->OpenShop();
        ShopController::Instance->OpenTab(tab);
        Frames(2);
    }
    std::string ItemPath(const Kind& k, int id) {
        return kPanels + "/" + k.panel + "/Scroll/Viewport/" + k.grid + "/" + k.name(id);
    }
    ItemButton& Item(const Kind& k, int id) {
        engine::GameObject* go = engine::Scene::Current().Find(ItemPath(k, id));
        EXPECT_TRUE(go) << ItemPath(k, id);
        return *go->GetComponent<ItemButton>();
    }
    void Click(const std::string& path) {
        engine::GameObject* go = engine::EventSystem::FindControl(path);
        ASSERT_TRUE(go) << path;
        engine::EventSystem::Current()->Click(*go);
    }
    const std::vector<engine::Ref<engine::GameObject>>& Models(ItemType t) {
        return t == ItemType::hand    ? shop->platformHands
               : t == ItemType::sushi ? shop->platformSushies
                                      : shop->platformBoards;
    }
    // The one model of the kind shown on the platform, -1 with none.
    int ShownModel(ItemType t) {
        int shown = -1;
        const auto& models = Models(t);
        for (size_t i = 0; i < models.size(); ++i)
            if (models[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two models of a kind at once";
                shown = static_cast<int>(i);
            }
        return shown;
    }
    void Level(int n) {
        LevelManager::Instance().LevelIndex = n;
        GameManager::Instance().ChangeState(GameState::MAIN_MENU);
        Frames(2);
    }

    engine::RecordingHapticBackend* haptics = nullptr;
    MainMenuUI* menu = nullptr;
    SushiShopManager* shop = nullptr;
    GameData* data = nullptr;
};

TEST_F(ItemShopTest, AFreshPlayerHasTheFirstItemOfEachKindInUseOnThePlatform) {
    Start();
    for (int tab = 0; tab < 3; ++tab) {
        const Kind& k = kKinds[tab];
        OpenTab(tab);
        EXPECT_STREQ(Item(k, 0).Look(), "selected") << k.panel;
        EXPECT_STREQ(Item(k, 1).Look(), "locked") << k.panel;
        EXPECT_EQ(ShownModel(k.type), 0) << k.panel;
        // Opening a tab must also hide the platforms of the other two kinds, not merely show its
        // own.
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(shop->platformParents[static_cast<size_t>(other)]->activeSelf(), other == tab)
                << "only the open kind stands on the platform";
    }
    // Every item the player can earn is in the shop, under the name the shop-loop reward
    // looks for, with its own model.
    for (const Kind& k : kKinds) {
        EXPECT_EQ(Models(k.type).size(), 18u);
        for (int id = 0; id < 18; ++id) {
            // By now only the boards' tab is open, so hands and sushi sets are looked up while
            // their panels are hidden.
            ItemButton& b = Item(k, id);
            EXPECT_EQ(b.buttonID, id);
            EXPECT_EQ(b.itemType, k.type);
        }
    }
}

TEST_F(ItemShopTest, AnItemIsLockedUntilThePlayerHasPassedItsLevel) {
    Start();
    OpenTab(0);
    ItemButton& hand = Item(kKinds[0], 1);
    ASSERT_EQ(hand.unlockLevel, 3);
    // The level must be past the unlock level, not equal to it: with 3 required, level 3 is still
    // locked and level 4 offers the ad. The last case shows that the level is tested before the
    // flag: an item already unlocked looks locked at level 2.
    const struct {
        int level;
        bool unlocked;
        const char* look;
    } cases[] = {{1, false, "locked"},
                 {3, false, "locked"},
                 {4, false, "ad"},
                 {4, true, "use"},
                 {2, true, "locked"}};
    for (const auto& c : cases) {
        Level(c.level);
        (*data->unlockedHands)[1] = c.unlocked ? 1 : 0;
        // The flag is written straight into the data, which tells no one, so the button has to be
        // asked to work out its look again.
        hand.SetHandButton();
        EXPECT_STREQ(hand.Look(), c.look) << "level " << c.level;
        EXPECT_EQ(hand.unlockLevelText->text, "LEVEL 3");
    }
}

// The free unlock of an item on offer selects it at once: its flag is saved, the selection is
// stored, the platform shows it, the other items of its kind step back, and a sushi set or a
// board is put into the level's roll or slice station straight away.
TEST_F(ItemShopTest, TheFreeUnlockSelectsTheItemAndPutsItIntoTheLevel) {
    Start();
    Level(40);
    BaseLevel& level = *LevelManager::Instance().CurrentLevel;
    const char* const prefs[] = {"SelectedHand", "SelectedSushi", "SelectedBoard"};
    for (int tab = 0; tab < 3; ++tab) {
        const Kind& k = kKinds[tab];
        OpenTab(tab);
        EXPECT_STREQ(Item(k, 2).Look(), "ad") << k.panel;
        Click(ItemPath(k, 2) + "/Ad");
        EXPECT_STREQ(Item(k, 2).Look(), "selected") << k.panel;
        EXPECT_STREQ(Item(k, 0).Look(), "use") << k.panel;
        EXPECT_EQ(ShownModel(k.type), 2) << k.panel;
        EXPECT_EQ(engine::PlayerPrefs::GetInt(prefs[tab], -1), 2);
        const auto saved = SaveLoadManager::Load();
        ASSERT_TRUE(saved);
        const auto& flags = tab == 0   ? saved->unlockedHands
                            : tab == 1 ? saved->unlockedSushies
                                       : saved->unlockedBoards;
        EXPECT_EQ((*flags)[2], 1) << k.panel;
    }
    EXPECT_EQ(data->selectedHand, 2);
    EXPECT_EQ(data->selectedSushi, 2);
    EXPECT_EQ(data->selectedBoard, 2);
    engine::Transform& rolls = level.sushiController->longSushies->transform();
    for (int i = 0; i < rolls.childCount(); ++i)
        EXPECT_EQ(rolls.GetChild(i)->gameObject().activeSelf(), i == 2) << "roll " << i;
    for (size_t i = 0; i < level.slicer->choppingBoards.size(); ++i) {
        EXPECT_EQ(level.slicer->choppingBoards[i]->activeSelf(), i == 2) << "board " << i;
        EXPECT_EQ(level.slicer->knives[i]->activeSelf(), i == 2) << "knife " << i;
    }

    // Back to the first board through its use look.
    OpenTab(2);
    Click(ItemPath(kKinds[2], 0) + "/Use");
    EXPECT_EQ(data->selectedBoard, 0);
    EXPECT_STREQ(Item(kKinds[2], 2).Look(), "use");
    EXPECT_TRUE(level.slicer->choppingBoards[0]->activeSelf());
    EXPECT_EQ(ShownModel(ItemType::board), 0);
}

TEST_F(ItemShopTest, ItemsListenToTheirKindOnceHoweverOftenTheShopOpens) {
    Start();
    for (int visit = 0; visit < 4; ++visit) {
        for (int tab = 0; tab < 3; ++tab) OpenTab(tab);
        menu->ExitShop();
        Frames(1);
    }
    // One listener for each of the 18 items of a kind. Were each of the four visits to subscribe
    // them again, the count would reach 72.
    EXPECT_EQ(data->HandChanged.Count(), 18u);
    EXPECT_EQ(data->SushiChanged.Count(), 18u);
    EXPECT_EQ(data->BoardChanged.Count(), 18u);
    // Hidden, they still follow a selection made elsewhere (the shop-loop reward).
    (*data->unlockedSushies)[0] = 1;
    data->SelectSushi(0);
    EXPECT_STREQ(Item(kKinds[1], 0).Look(), "selected");
}

TEST_F(ItemShopTest, TabsShowOneKindAtATimeAndTabMinusOneClosesThemAll) {
    Start();
    menu->OpenShop();
    ShopController& tabs = *ShopController::Instance;
    // The order makes each step a real change, and the first tab is opened after others have been.
    // No button stands for -1, so that case calls OpenTab directly.
    for (int open : {1, 2, 0, -1}) {
        if (open >= 0)
            Click(kShop + "/Sheet/Tabs/" +
                  std::string(open == 0   ? "HandsTab"
                              : open == 1 ? "SushiTab"
                                          : "BoardsTab"));
        else
            tabs.OpenTab(-1);
        // Three lists go by the tab index: the tab markers, the item panels and the platform
        // parents. With -1 no index matches, so all of them must be off.
        for (int i = 0; i < 3; ++i) {
            const auto u = static_cast<size_t>(i);
            EXPECT_EQ(tabs.tabs[u]->activeSelf(), i == open) << open;
            EXPECT_EQ(shop->itemPanels[u]->activeSelf(), i == open) << open;
            EXPECT_EQ(shop->platformParents[u]->activeSelf(), i == open) << open;
        }
    }
}

// Drags across the hands' list, in percent of the screen width: past 40 the list turns a page
// that way (never beyond either end), gliding faster the longer the drag; at the threshold or
// against an end it glides back. A turn, even one refused at an end, blocks scrolling until
// the snap is over and gives a light haptic.
TEST_F(ItemShopTest, TheListTurnsPagesThatSnapAndBounceAtTheEnds) {
    Start();
    OpenTab(0);
    ScrollViewController& pages = *engine::Scene::Current()
                                       .Find(kPanels + "/Hands/Scroll")
                                       ->GetComponent<ScrollViewController>();
    engine::ScrollRect& scroll = *pages.scrollRect;
    engine::RectTransform& content = *scroll.content;
    engine::EventSystem& events = *engine::EventSystem::Current();
    const float step = pages.viewport->rect().width * 1.05f;
    ASSERT_NEAR(step, 1050.0f, 0.5f);

    const struct {
        float pixels;  // positive: the finger moved left; the screen is 1080 wide
        int page;
        float seconds;
        bool turn;  // past the threshold
    } drags[] = {{540, 1, 0.25f, true},  {432, 1, 0.3f, false},  {648, 2, 0.2f, true},
                 {486, 2, 0.275f, true}, {-216, 2, 0.4f, false}, {-864, 1, 0.1f, true}};
    for (const auto& d : drags) {
        const float percent = d.pixels / 10.8f;
        const int buzzes = static_cast<int>(haptics->Names().size());
        const float from = 540.0f + d.pixels / 2, to = 540.0f - d.pixels / 2;
        events.PointerDownAt({from, 480});
        for (int i = 1; i <= 10; ++i) {
            events.PointerMoveTo({from + (to - from) * static_cast<float>(i) / 10.0f, 480});
            Frames(1);
        }
        events.PointerUpAt({to, 480});
        EXPECT_EQ(pages.currentPageIndex, d.page) << percent;
        EXPECT_EQ(scroll.enabled(), !d.turn) << percent;
        EXPECT_EQ(static_cast<int>(haptics->Names().size()) - buzzes, d.turn ? 1 : 0) << percent;
        EXPECT_NEAR(pages.snappingTween.Duration(), d.seconds, 1e-4f) << percent;
        RunFor(d.seconds + 0.05f);
        EXPECT_TRUE(scroll.enabled()) << percent;
        EXPECT_NEAR(content.anchoredPosition.x, -step * static_cast<float>(d.page), 0.5f)
            << percent;
        for (int dot = 0; dot < 3; ++dot)
            EXPECT_EQ(pages.pageDots[static_cast<size_t>(dot)]->enabled(), dot == d.page)
                << percent;
    }
}

// In a landscape window (1920 x 1080) the list stands in the portrait frame, 607.5 px wide, and
// a drag is measured against that: 45% of the frame turns a page, 35% does not.
TEST_F(ItemShopTest, InALandscapeWindowADragTurnsAPageByTheFramesWidth) {
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
    Start();
    OpenTab(0);
    ScrollViewController& pages = *engine::Scene::Current()
                                       .Find(kPanels + "/Hands/Scroll")
                                       ->GetComponent<ScrollViewController>();
    engine::EventSystem& events = *engine::EventSystem::Current();
    const glm::vec2 list = [&] {
        glm::vec2 c;
        EXPECT_TRUE(engine::EventSystem::ScreenCenter(pages.gameObject(), c));
        return c;
    }();
    for (const auto& [share, page] : {std::pair{0.35f, 0}, std::pair{0.45f, 1}}) {
        const float pixels = 607.5f * share;
        events.PointerDownAt(list + glm::vec2(pixels / 2, 0));
        for (int i = 1; i <= 10; ++i) {
            events.PointerMoveTo(list + glm::vec2(pixels / 2 - pixels * i / 10.0f, 0));
            Frames(1);
        }
        events.PointerUpAt(list - glm::vec2(pixels / 2, 0));
        EXPECT_EQ(pages.currentPageIndex, page) << share;
        RunFor(0.6f);
    }
}

TEST_F(ItemShopTest, EachKindsPlatformTurnsOnceEveryTwentySeconds) {
    Start();
    OpenTab(1);
    engine::Transform& turning = shop->platformParents[1]->transform();
    auto yaw = [&] {
        const glm::vec3 f = turning.localRotation() * glm::vec3(0, 0, 1);
        return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    };
    EXPECT_NEAR(yaw(), 0.0f, 2.0f) << "a model first faces the player";
    RunFor(5.0f);
    EXPECT_LT(yaw(), -20.0f) << "turning the other way round";
    RunFor(15.0f);
    EXPECT_NEAR(yaw(), 0.0f, 2.0f) << "once round";
    RunFor(5.0f);
    EXPECT_LT(yaw(), -20.0f) << "and again";
}

}  // namespace
