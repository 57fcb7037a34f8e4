// Money at the top of the 32-bit range stays at the top: every sum a price or a balance is made
// of stops there instead of wrapping to about -2.1 billion (the player would lose everything).
#include <gtest/gtest.h>

#include <limits>

#include "core/LevelManager.h"
#include "economy/CurrencyManager.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "run/LevelEndCube.h"
#include "run/RestaurantController.h"
#include "run/SellZone.h"
#include "run/Table.h"
#include "tests/run/RunFixture.h"

using namespace Zanfor;

namespace {

constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
constexpr int32_t kBottom = std::numeric_limits<int32_t>::min();

using MoneyLimitsTest = test::RunFixture;

TEST_F(MoneyLimitsTest, EverySumOfMoneyStopsAtTheEndOfTheRange) {
    CurrencyManager& cm = CurrencyManager::Instance();
    cm.balance = kTop - 10;
    cm.Gain(100);
    EXPECT_EQ(cm.balance, kTop) << "a gain";
    cm.balance = kBottom + 10;
    cm.Spend(100);
    EXPECT_EQ(cm.balance, kBottom) << "a spend";

    // A piece's price: multiplier, level and unit, then toppings and a table's bonus.
    Piece& a = NewPiece({0, 1, 3});
    Piece& b = NewPiece({0, 1, 4});
    Join(a);
    Join(b);
    Piece::SushiValue = kTop / 3;
    a._upgradePrice = b._upgradePrice = 5;
    a.CalculateSushiPrice();
    EXPECT_EQ(a.sushiPrice, kTop) << "value x unit x level";
    Piece::SushiValue = 1;
    a._upgradePrice = kTop / 2;
    a.sesame = a.caviar = true;
    a.CalculateSushiPrice();
    EXPECT_EQ(a.sushiPrice, kTop) << "toppings";
    b.levelEndTable = true;
    b.levelEndTableBonusPrice = kTop;
    b.CalculateSushiPrice();
    EXPECT_EQ(b.sushiPrice, kTop) << "a table's bonus";

    // The chain's valuation of two such pieces, and the runner's price tag showing it.
    EXPECT_EQ(Chain().totalSushiPrices, kTop);
    EXPECT_EQ(Level().GainedBalance, kTop);
    Level().GainBalanceInLevel(1);
    EXPECT_EQ(Level().GainedBalance, kTop) << "the level's own gain";
    Level().GainedBalance = kBottom;
    Level().LoseBalanceInLevel(1);
    EXPECT_EQ(Level().GainedBalance, kBottom) << "the level's own loss";

    // A counter pays such a piece into a rich balance.
    cm.balance = kTop - 1;
    SellZone& counter = Volume("").gameObject().AddComponent<SellZone>();
    Touch(a, counter);
    EXPECT_EQ(cm.balance, kTop) << "a sell counter";

    // A table's bonus grows with the level; the cubes' scores with their number.
    LevelManager::Instance().LevelIndex = kTop;
    auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("Bistro");
    engine::GameObject& go =
        engine::Instantiate(*prefab, {0, -40, 0}, glm::quat(1, 0, 0, 0), &Level().transform());
    Frames(1);
    Table& table = *go.GetComponent<RestaurantController>()->tables[0]->GetComponent<Table>();
    table.Start();  // a table not bought yet waits hidden
    EXPECT_EQ(table.bonusPrice, kTop) << "base bonus + 2 x level";
    EXPECT_EQ(LevelEndCube::ScoreFor(100, kTop / 100), kTop) << "the cube tower";
}

}  // namespace
