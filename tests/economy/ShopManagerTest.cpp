/*
 * Takes the product shop through its whole life: filling, grouping by kind, locking, buying,
 * selling and being started. Products are built in code and given to a shop in the booted game
 * scene, so purchases move the real balance. Events of the shop and of the balance go into one
 * list, which lets a test check their order across the two. The content test takes another path:
 * it writes JSON files to a folder, lints them, then loads them and instantiates the shop from its
 * prefab.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/StartupHooks.h"
#include "economy/Currency.h"
#include "economy/CurrencyManager.h"
#include "economy/ShopManager.h"
#include "economy/Skin.h"
#include "engine/content/ContentLint.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "screens/shop/ShopController.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/GameTest.h"

using namespace Zanfor;
using Zanfor::Shop::ProductRef;
using Zanfor::Shop::ShopManager;

namespace {

// Kind decides the category the shop files the product under. Name and title are the same text, so
// the list entry, the events and the log lines can all be matched by one string.
template <class Kind>
ProductRef Make(const std::string& title, int price, bool locked = false) {
    auto p = std::make_shared<Kind>();
    p->name = p->title = title;
    p->price = price;
    p->isLocked = locked;
    return p;
}

}  // namespace

// The real game scene (for the balance and its save) with a shop added beside its managers.
class ShopManagerTest : public test::GameTest {
protected:
    // Boots the game and returns a shop that is ready to use. The flag and the list have to be set
    // before Init, which reads them to build the categories. Inside the tests Shop::Skin still
    // means the namespace, because C++ ignores functions when it looks up a name before "::".
    ShopManager& Shop(std::vector<ProductRef> products, bool active = true) {
        Boot();
        auto& shop = engine::CreateGameObject("ShopManager").AddComponent<ShopManager>();
        shop.isActive = active;
        for (auto& p : products) shop.productList.push_back({p->name, p});
        shop.Init();
        return shop;
    }
    // Sets the field itself instead of calling Gain or Spend, so a test gets its starting sum
    // without the announcement and the save those calls make.
    void Balance(int amount) { CurrencyManager::Instance().balance = amount; }
    int Balance() const { return CurrencyManager::Instance().balance; }
    // Every event of the shop and of the balance, in the order raised.
    void Record(ShopManager& shop) {
        shop.ProductLocked.Add([this](ProductRef p) { heard.push_back("locked " + p->title); });
        shop.ProductUnlocked.Add([this](ProductRef p) { heard.push_back("unlocked " + p->title); });
        shop.ProductPurchased.Add([this](ProductRef p) { heard.push_back("bought " + p->title); });
        shop.ProductSold.Add([this](ProductRef p) { heard.push_back("sold " + p->title); });
        // Kept in the same list as the shop's events, so a test sees whether the money moved
        // before or after the product did.
        CurrencyManager::Instance().BalanceChanged.Add(
            [this](int b) { heard.push_back("balance " + std::to_string(b)); });
    }
    std::vector<std::string> heard;
};

namespace {

// A plain TEST, as a product's defaults and its price event need no scene.
TEST(ProductTest, ANewProductIsAHundredAndNamedNewProduct) {
    Shop::Skin skin;
    EXPECT_EQ(skin.title, "New Product");
    EXPECT_EQ(skin.description, "New Product");
    EXPECT_EQ(skin.price, 100);
    EXPECT_EQ(skin.currencyType, Shop::CurrencyType::Money);
    EXPECT_FALSE(skin.isLocked);
    std::vector<int> prices;
    skin.PriceUpdated.Add([&](int p) { prices.push_back(p); });
    skin.SetPrice(75);
    EXPECT_EQ(skin.Price(), 75);
    EXPECT_EQ(prices, std::vector<int>{75});
}

TEST_F(ShopManagerTest, CategoriesAreOnePerKindInDeclarationOrderWithProductsInListOrder) {
    auto a = Make<Shop::Skin>("A", 10), b = Make<Shop::Currency>("B", 10),
         c = Make<Shop::Skin>("C", 10);
    // A skin comes first in the list, yet Currency is expected as the first category: the order of
    // the kinds is fixed and does not follow the products.
    ShopManager& shop = Shop({a, b, c});
    ASSERT_TRUE(shop.ProductsByCategory());
    const auto& cats = *shop.ProductsByCategory();
    ASSERT_EQ(cats.size(), 2u);
    EXPECT_EQ(cats[0].first, "Currency");
    EXPECT_EQ(cats[0].second, std::vector<ProductRef>{b});
    EXPECT_EQ(cats[1].first, "Skin");
    EXPECT_EQ(cats[1].second, (std::vector<ProductRef>{a, c}));
    // After Init the owned products exist and are empty; in a shop left off they are null, as the
    // next test shows.
    EXPECT_TRUE(shop.GetOwnedProducts() && shop.GetOwnedProducts()->empty());
    EXPECT_EQ(shop.GetCategoryIcon("Skin"), shop.skinIcon);
    EXPECT_EQ(shop.GetCategoryIcon("Hat"), nullptr);
}

TEST_F(ShopManagerTest, AShopLeftOffSetsNothingUpAndSellsNothing) {
    auto red = Make<Shop::Skin>("Red Skin", 10);
    ShopManager& shop = Shop({red}, /*active=*/false);
    EXPECT_FALSE(shop.ProductsByCategory());
    EXPECT_FALSE(shop.GetOwnedProducts());
    const int before = Balance();
    EXPECT_FALSE(shop.TryPurchase(red));
    // Purchase and Sell skip the checks of the Try calls and return nothing, so the unchanged
    // balance is the evidence that they did nothing.
    shop.Purchase(red);
    shop.Sell(red);
    EXPECT_FALSE(shop.TrySell(red));
    EXPECT_EQ(Balance(), before);
}

TEST_F(ShopManagerTest, APriceEqualToTheBalanceBuysAndEmptiesIt) {
    auto red = Make<Shop::Skin>("Red Skin", 100);
    ShopManager& shop = Shop({red});
    Balance(100);
    Record(shop);
    EXPECT_TRUE(shop.CanPurchase(*red));
    EXPECT_TRUE(shop.TryPurchase(red));
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(shop.OwnedCount(*red), 1);
    // The payment is announced first, so a listener of the purchase already finds the reduced
    // balance.
    EXPECT_EQ(heard, (std::vector<std::string>{"balance 0", "bought Red Skin"}));
    EXPECT_TRUE(Logged("Product 'Red Skin' is purchased."));
    EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "a purchase is saved with the balance";

    // Only the second attempt is to be heard. With 0 left it is refused before anything is
    // announced or counted.
    heard.clear();
    EXPECT_FALSE(shop.TryPurchase(red)) << "one coin short";
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(shop.OwnedCount(*red), 1);
}

TEST_F(ShopManagerTest, ALockedProductIsNotBoughtWhateverTheBalanceAndUnlockingAnnouncesTwice) {
    auto gold = Make<Shop::Skin>("Gold Skin", 50, /*locked=*/true);
    ShopManager& shop = Shop({gold});
    Balance(1000);
    // The product has events of its own beside the shop's. The list checked at the end shows the
    // product's coming first, both when unlocking and when locking.
    gold->Unlocked.Add([this] { heard.push_back("product unlocked"); });
    gold->Locked.Add([this] { heard.push_back("product locked"); });
    Record(shop);
    // Affording and being allowed to buy are separate questions: 1000 covers the price of 50, and
    // the lock alone refuses the sale.
    EXPECT_TRUE(shop.CanAfford(*gold));
    EXPECT_TRUE(shop.CanNotPurchase(*gold));
    EXPECT_FALSE(shop.TryPurchase(gold));
    EXPECT_EQ(Balance(), 1000);

    shop.UnlockProduct(gold);
    EXPECT_TRUE(shop.IsNotLocked(*gold));
    EXPECT_TRUE(shop.TryPurchase(gold));
    shop.LockProduct(gold);
    // The refused attempt leaves no entry; the only payment is 1000 - 50 = 950.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"product unlocked", "unlocked Gold Skin", "balance 950",
                                        "bought Gold Skin", "product locked", "locked Gold Skin"}));
}

TEST_F(ShopManagerTest, CountsGoUpPerPurchaseAndSalesRefundTheCurrentPriceUntilNoneIsLeft) {
    auto red = Make<Shop::Skin>("Red Skin", 40);
    ShopManager& shop = Shop({red});
    Balance(100);
    ASSERT_TRUE(shop.TryPurchase(red));
    ASSERT_TRUE(shop.TryPurchase(red));
    EXPECT_EQ(shop.OwnedCount(*red), 2);
    // Two purchases at 40 each: 100 - 40 - 40 = 20.
    EXPECT_EQ(Balance(), 20);

    red->SetPrice(70);  // a sale pays back what the product costs now
    Record(shop);
    EXPECT_TRUE(shop.TrySell(red));
    EXPECT_EQ(shop.OwnedCount(*red), 1);
    EXPECT_TRUE(shop.TrySell(red));
    EXPECT_TRUE(shop.GetOwnedProducts()->empty()) << "the entry goes with the last one";
    EXPECT_FALSE(shop.TrySell(red));
    // The sales pay 20 + 70 = 90 and 90 + 70 = 160, more than the 80 once paid; the third, refused
    // sale adds nothing.
    EXPECT_EQ(Balance(), 160);
    EXPECT_EQ(heard, (std::vector<std::string>{"balance 90", "sold Red Skin", "balance 160",
                                               "sold Red Skin"}));
    EXPECT_TRUE(Logged("Product 'Red Skin' is sold."));

    // Selling what is not owned pays nothing, even when asked without the check.
    shop.Sell(red);
    EXPECT_EQ(Balance(), 160);
}

class ShopContentTest : public test::ContentFolderTest {};

TEST_F(ShopContentTest, AListedProductTheContentLacksOrPricedBelowZeroIsReportedAndLeftOut) {
    Write("config/RedSkin.json",
          R"({"type": "Skin", "name": "Red Skin", "fields": {"title": "Red Skin", "price": 80}})");
    // No fields are given, so this product keeps its default price and has to be accepted.
    Write("config/Coins.json", R"({"type": "Currency", "name": "Coins", "fields": {}})");
    Write("config/Free.json",
          R"({"type": "Currency", "name": "Free Money", "fields": {"price": -500}})");
    // Of the four names, "Blue Skin" has no file and "Free Money" has a negative price, so two
    // faults are expected and two products remain.
    Write("prefabs/Shop.json", R"({"name": "Shop", "components": [
        {"type": "ShopManager", "isActive": true,
         "productList": ["Red Skin", "Blue Skin", "Coins", "Free Money"]}]})");
    const auto report = engine::ContentLint::Run(dir);
    ASSERT_EQ(report.faults.size(), 2u);
    EXPECT_EQ(report.faults[0],
              "prefabs/Shop.json: /Shop: ShopManager.productList: no product asset named \"Blue "
              "Skin\" (a Skin or Currency in config/); the shop goes on without it");
    EXPECT_EQ(report.faults[1],
              "prefabs/Shop.json: /Shop: ShopManager.productList: the product \"Free Money\" "
              "costs -500, below 0; the shop goes on without it");

    // Empties the database so that the game's own loading starts from nothing, whatever the lint
    // run registered.
    engine::AssetDatabase::Instance().Clear();
    engine::ContentLoader::LoadAll(dir);
    // Cleared after loading, so the report expected below has to come from finding or
    // instantiating the prefab: a running game tells of the fault too, not just the lint.
    log.clear();
    auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("Shop");
    ASSERT_TRUE(prefab);
    auto& shop = *engine::Instantiate(*prefab).GetComponent<ShopManager>();
    EXPECT_TRUE(Logged("content: prefabs/Shop.json: /Shop: ShopManager.productList"));
    shop.Init();
    ASSERT_EQ(shop.ProductList().size(), 2u);
    EXPECT_EQ(shop.ProductList()[0]->title, "Red Skin");
    // "Coins" alone: the product left out of the list is missing from its category as well.
    EXPECT_EQ(shop.ProductsOf("Currency")->size(), 1u);
}

}  // namespace

// The start-up's shop step has a single handler, and both shops hang on it: a scene with the
// product shop and the cosmetic shop gets both started by one run of the step.
TEST_F(ShopManagerTest, TheStartUpsShopStepStartsTheProductShopBesideTheItemShop) {
    Boot();
    // Init is not called here, as starting this shop is the step's work.
    auto& shop = engine::CreateGameObject("ShopManager").AddComponent<ShopManager>();
    shop.isActive = true;
    auto a = Make<Shop::Skin>("A", 10);
    shop.productList.push_back({a->name, a});
    // Emptied first, so finding an instance afterwards proves that this run of the step set it.
    ShopController::Instance = engine::Ref<ShopController>();
    StartupHooks::Run(StartupHooks::Step::Shop);
    // The categories are null until an active shop has been through Init, which makes them the
    // sign that it was started.
    EXPECT_TRUE(shop.ProductsByCategory()) << "the product shop";
    EXPECT_TRUE(ShopController::Instance.Get()) << "the cosmetic shop";
}
