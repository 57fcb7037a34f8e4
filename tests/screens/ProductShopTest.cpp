/*
 * Checks that product cards, the shop and the currency balance agree, in the started demo scene
 * and on panels built in code. Purchases go through the card's own click handler, and the results
 * are read from the balance, the owned counts and the card widgets. A card reacts to three inputs:
 * the product's lock, its price and the current balance. The last tests build panels by hand to
 * cover an empty product list, an absent shop and an unsuitable tab template.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "economy/CurrencyManager.h"
#include "economy/ShopManager.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "screens/ProductButton.h"
#include "screens/ShopPanel.h"
#include "screens/TabbedShopPanel.h"
#include "tests/support/GameTest.h"

using namespace Zanfor;
using Zanfor::Shop::ShopManager;
using Zanfor::UI::ProductButton;

namespace {

// The product shop's demo scene, started: the shop is set up and both panels are built.
class ProductShopTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
        auto& scenes = engine::SceneManager::Instance();
        const auto& list = scenes.BuildList();
        // LoadScene takes a build index, so the name is turned into its position in the list: a
        // third entry would give 2. The name has to be listed, because a failed find gives the
        // list's size, one past the last scene.
        scenes.LoadScene(
            static_cast<int>(std::find(list.begin(), list.end(), "shop_demo") - list.begin()));
        Frames(2);
    }
    // Finds a card by scene path, with the product name in parentheses, for example "ProductButton
    // (Red Skin)". The reference is to the live component, so a card fetched once shows later
    // changes too.
    ProductButton& Card(const std::string& product) {
        auto* go = engine::Scene::Current().Find("/Canvas/ShopPanel/Products/ProductButton (" +
                                                 product + ")");
        EXPECT_TRUE(go) << product;
        return *go->GetComponent<ProductButton>();
    }
    // Pressable and LockShown read separate widgets, so a test can tell a locked card from one
    // that merely costs too much.
    static bool Pressable(ProductButton& card) { return card.button->interactable; }
    static bool LockShown(ProductButton& card) { return card.lockIndicator->activeSelf(); }
    Shop::ProductRef Product(const std::string& name) {
        return engine::AssetDatabase::Instance().Find<Shop::Product>(name);
    }
};

TEST_F(ProductShopTest, ALockedCardStaysShutWhateverTheBalanceUntilTheShopUnlocksIt) {
    ProductButton& gold = Card("Gold Skin");
    EXPECT_TRUE(LockShown(gold));
    // The scene starts with 100, so this makes 1000.
    CurrencyManager::Instance().Gain(900);
    EXPECT_FALSE(Pressable(gold)) << "1000 pays 400, but the skin is locked";
    EXPECT_TRUE(Pressable(Card("Gift Box"))) << "the other cards followed the balance";
    // The handler is called directly, past the button's interactable flag, so the refusal must
    // come from the code behind it. A sale would leave 600.
    gold.OnClicked();
    EXPECT_EQ(CurrencyManager::Instance().balance, 1000);

    // The balance does not change here, so the card has to react to the lock change by itself, in
    // both directions.
    ShopManager::Instance().UnlockProduct(Product("Gold Skin"));
    EXPECT_FALSE(LockShown(gold));
    EXPECT_TRUE(Pressable(gold));
    ShopManager::Instance().LockProduct(Product("Gold Skin"));
    EXPECT_TRUE(LockShown(gold));
    EXPECT_FALSE(Pressable(gold));
}

TEST_F(ProductShopTest, APressBuysWhenTheBalancePaysAndEveryCardFollowsTheNewBalance) {
    ProductButton& blue = Card("Blue Skin");
    ProductButton& red = Card("Red Skin");
    EXPECT_FALSE(Pressable(blue)) << "150 against 100";
    blue.OnClicked();
    EXPECT_EQ(CurrencyManager::Instance().balance, 100);
    EXPECT_EQ(ShopManager::Instance().OwnedCount(*Product("Blue Skin")), 0);

    // The balance falls from 100 to 20, so this purchase takes 80.
    red.OnClicked();
    EXPECT_EQ(CurrencyManager::Instance().balance, 20);
    EXPECT_EQ(ShopManager::Instance().OwnedCount(*Product("Red Skin")), 1);
    EXPECT_FALSE(Pressable(Card("Coin Pouch"))) << "30 against 20";
    EXPECT_EQ(Card("Coin Pouch").priceText->text, "30");

    // A new price shows at once and is judged against the balance.
    Product("Coin Pouch")->SetPrice(15);
    // No frame runs after SetPrice, so the card must be up to date when that call returns. The
    // balance is still 20, which covers 15 but not the earlier 30.
    EXPECT_EQ(Card("Coin Pouch").priceText->text, "15");
    EXPECT_TRUE(Pressable(Card("Coin Pouch")));
}

TEST_F(ProductShopTest, AShopWithNoProductsGivesPanelsWithoutCards) {
    // The scene's own panels are already built, so only the panel made below meets the empty list.
    ShopManager::Instance().productList.clear();
    engine::GameObject& go = engine::CreateGameObject("EmptyShop");
    go.AddComponent<engine::RectTransform>();
    auto& panel = go.AddComponent<UI::ShopPanel>();
    // The template is set, so the lack of cards can only come from the empty list.
    panel.productButtonTemplate =
        engine::AssetDatabase::Instance().Find<engine::Prefab>("ProductButton");
    panel.Init();
    EXPECT_TRUE(panel.productButtonList.empty());
    EXPECT_EQ(go.transform().childCount(), 0);
}

class TabbedShopWithoutAShopTest : public test::GameTest {};

TEST_F(TabbedShopWithoutAShopTest, ItOnlyWiresItsExitAndATemplateThatIsNoShopTabIsLeftOut) {
    Boot();  // the game scene: a balance, no product shop
    // Builds a panel with its own exit button but leaves Init to the caller, so the shop can be
    // set up between the two panels.
    auto make = [](const char* tabPanel) -> UI::TabbedShopPanel& {
        engine::GameObject& go = engine::CreateGameObject("Tabbed");
        go.AddComponent<engine::RectTransform>();
        auto& panel = go.AddComponent<UI::TabbedShopPanel>();
        auto& db = engine::AssetDatabase::Instance();
        panel.tabButtonTemplate = db.Find<engine::Prefab>("TabButton");
        panel.tabPanelTemplate = db.Find<engine::Prefab>(tabPanel);
        engine::GameObject& exit = engine::CreateGameObject("Exit");
        exit.AddComponent<engine::RectTransform>();
        panel.exitButton = &exit.AddComponent<engine::Button>();
        return panel;
    };
    // This template is the right kind, so the missing tabs are down to the missing shop.
    UI::TabbedShopPanel& bare = make("ShopTabPanel");
    bare.Init();
    bare.Activate();
    EXPECT_TRUE(bare.Tabs().empty());
    bare.exitButton->onClick.Invoke();
    RunFor(0.6f);
    EXPECT_FALSE(bare.IsActive) << "the exit button closes it all the same";

    // With a shop that is set up, a tab panel template that is not a ShopTabPanel makes no tab.
    auto& shop = engine::CreateGameObject("ShopManager").AddComponent<ShopManager>();
    // The shop is active and lists a real product before Init, which leaves the template as the
    // only reason for the second panel to have no tabs.
    shop.isActive = true;
    shop.productList.push_back(
        {"Red Skin", engine::AssetDatabase::Instance().Find<Shop::Product>("Red Skin")});
    shop.Init();
    UI::TabbedShopPanel& wrong = make("TabPanel");
    wrong.Init();
    EXPECT_TRUE(wrong.Tabs().empty());
    EXPECT_TRUE(Logged("the tab templates need a TabButton and a ShopTabPanel"));
}

}  // namespace
