// The bistro as the shipped prefab builds it, in the run's test level: which tables are on
// offer for which balance, buying one, serving the chain's tail to the bought tables, the table
// bonus per level, the stop itself, and a bistro whose content lost references.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SaveLoadManager.h"
#include "economy/CurrencyManager.h"
#include "economy/GameData.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/RestaurantController.h"
#include "run/Table.h"
#include "services/AdManager.h"
#include "tests/run/RunFixture.h"
#include "tests/support/SampleSaves.h"

using namespace Zanfor;

namespace {

class BistroTest : public test::RunFixture {
protected:
    RestaurantController& Bistro(const std::vector<int32_t>& bought = {0, 0, 0, 0, 0}) {
        *GameData::Instance().unlockedTables = bought;
        auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("Bistro");
        engine::GameObject& go =
            engine::Instantiate(*prefab, {0, -40, 0}, glm::quat(1, 0, 0, 0), &Level().transform());
        auto* bistro = go.GetComponent<RestaurantController>();
        bistro->carriageController = &Chain();
        Frames(1);
        return *bistro;
    }
    void SetBalance(int32_t to) {
        CurrencyManager& c = CurrencyManager::Instance();
        if (to > c.balance) c.Gain(to - c.balance);
        if (to < c.balance) c.Spend(c.balance - to);
    }
    // What each slot shows: 'M' money, 'A' ad, 'L' locked, '-' nothing.
    static std::string Offers(const RestaurantController& b) {
        std::string s;
        for (size_t i = 0; i < 5; ++i) {
            const bool m = b.moneyButtons[i]->activeSelf(), a = b.adButtons[i]->activeSelf(),
                       l = b.lockedButtons[i]->activeSelf();
            s += m + a + l > 1 ? '?' : m ? 'M' : a ? 'A' : l ? 'L' : '-';
        }
        return s;
    }
    std::vector<Piece*> ChainOf(int n) {
        std::vector<Piece*> ps;
        for (int i = 0; i < n; ++i) {
            ps.push_back(&NewPiece({0, 1, 3.0f + static_cast<float>(i)}));
            Join(*ps.back());
        }
        RunFor(0.6f);
        return ps;
    }
};

// Table 0 costs 150. With the money the green button buys it; without, an ad button offers it
// where an advertisement can be watched, and where none can (this build) it keeps its padlock
// and price: no button is shown that could not give the table.
TEST_F(BistroTest, OnlyTheNextTableIsOfferedAndItsOfferFollowsTheBalance) {
    for (bool ads : {false, true}) {
        SCOPED_TRACE(ads ? "with an ad provider" : "without one");
        AdManager::SetRewardedProvider(ads ? AdManager::RewardedProvider([](auto, auto) {})
                                           : nullptr);
        SetBalance(100);
        RestaurantController& b = Bistro();
        const std::string short0 = ads ? "ALLLL" : "LLLLL";
        EXPECT_EQ(Offers(b), short0);
        EXPECT_EQ(b.unlockedTableSize, 1);
        for (auto& t : b.tables) EXPECT_FALSE(t->activeSelf());
        EXPECT_EQ(b.priceTexts[0]->text, "150");
        EXPECT_EQ(b.lockedTexts[0]->text, "150") << "the padlock names the price to reach";
        EXPECT_EQ(b.lockedTexts[3]->text, "1200");

        struct Step {
            int32_t balance;
            std::string offers;
        };
        for (const Step& s : {Step{150, "MLLLL"}, Step{149, short0}, Step{5000, "MLLLL"}}) {
            SetBalance(s.balance);
            EXPECT_EQ(Offers(b), s.offers) << "balance " << s.balance;
        }
        engine::Destroy(&b.gameObject());
        Frames(1);
    }
}

// Where an advertisement can be shown, a tap on the ad button asks for one; the table is the
// player's only once it has been watched to the end, and costs nothing. A skipped one gives
// nothing.
TEST_F(BistroTest, AWatchedAdvertisementGrantsTheTableWhereOneCanBeShown) {
    int asked = 0;
    std::function<void()> watched, skipped;
    AdManager::SetRewardedProvider([&](std::function<void()> w, std::function<void()> s) {
        ++asked;
        watched = std::move(w);
        skipped = std::move(s);
    });
    SetBalance(100);
    RestaurantController& b = Bistro();
    engine::Button& ad = *b.adButtons[0]->GetComponent<engine::Button>();
    ad.onClick.Invoke();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ((*GameData::Instance().unlockedTables)[0], 0) << "not before it was watched";
    skipped();
    EXPECT_EQ((*GameData::Instance().unlockedTables)[0], 0);
    EXPECT_EQ(Offers(b), "ALLLL");
    ad.onClick.Invoke();
    watched();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ((*GameData::Instance().unlockedTables)[0], 1);
    EXPECT_EQ(Balance(), 100);
    EXPECT_EQ(Offers(b), "-ALLL") << "table 1 on offer next";
}

TEST_F(BistroTest, BuyingTableZeroPaysRevealsItWithABounceAndOffersTableOne) {
    SetBalance(200);
    RestaurantController& b = Bistro();
    engine::Transform& table = b.tables[0]->transform();
    b.BuyTable(0);
    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ((*GameData::Instance().unlockedTables)[0], 1);
    EXPECT_EQ(Offers(b), "-LLLL") << "table 1 (300) is next: at 50, behind its padlock";
    EXPECT_EQ(b.unlockedTableSize, 2);
    RunFor(0.1f);
    EXPECT_TRUE(b.tables[0]->activeSelf());
    EXPECT_GT(table.localScale().x, 0.0f);
    RunFor(0.3f);
    EXPECT_NEAR(table.localScale().x, 1.05f, 1e-4f);

    // Not enough for table 1: nothing changes.
    b.BuyTable(1);
    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ((*GameData::Instance().unlockedTables)[1], 0);
    EXPECT_FALSE(b.tables[1]->activeSelf());
}

// A record whose tables are missing (written without the member), empty or shorter than the
// bistro gets every table's place at load, so a purchase records what it charges for; and a
// table that still cannot be recorded, or is already bought, is not charged for.
TEST_F(BistroTest, ATablePurchaseIsRecordedOrNotCharged) {
    using Tables = std::shared_ptr<std::vector<int32_t>>;
    for (const Tables& stored :
         {Tables(), std::make_shared<std::vector<int32_t>>(),
          std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, 0})}) {
        SCOPED_TRACE(stored ? std::to_string(stored->size()) + " tables stored" : "no tables");
        Zanfor::Save save = test::TablesZeroAndTwoSave();
        save.Balance = 5000;
        save.unlockedTables = stored;
        ASSERT_TRUE(test::WriteSave(dataDir, save));
        Restart();
        ASSERT_TRUE(GameData::Instance().unlockedTables);
        EXPECT_EQ(GameData::Instance().unlockedTables->size(), 5u);
        RestaurantController& b = Bistro(*GameData::Instance().unlockedTables);
        b.BuyTable(0);
        EXPECT_EQ(Balance(), 5000 - 150);
        const auto onDisk = Zanfor::SaveLoadManager::Load();
        ASSERT_TRUE(onDisk && onDisk->unlockedTables);
        EXPECT_EQ((*onDisk->unlockedTables)[0], 1) << "the saved record holds the table paid for";
    }
    GameData::Instance().unlockedTables->resize(1);
    RestaurantController& b = Bistro({1});
    b.BuyTable(1);
    EXPECT_EQ(Balance(), 5000 - 150) << "a table that cannot be recorded costs nothing";
    b.BuyTable(0);
    EXPECT_EQ(Balance(), 5000 - 150) << "a table already bought is not sold again";
}

// Serving counts back from the tail, so the tail piece goes to table 0. Which entries are taken
// depends on the chain's length and on which slots are bought.
TEST_F(BistroTest, TheTapServesTheChainsTailToTheBoughtTablesInTurn) {
    struct Case {
        std::vector<int32_t> bought;
        int pieces;  // behind the head
        std::set<int> served;
    };
    // In the rows that serve, the entry taken is the count minus the table's slot number, not its
    // rank among the bought ones: with count 4, table 0 takes 4 - 0 = 4 and table 2 takes 4 - 2 =
    // 2. With count 2, tables 0 and 1 take 2 and 1, and table 2 would reach entry 0, the head, so
    // it gets nothing.
    const Case cases[] = {
        {{1, 0, 1, 0, 0}, 4, {4, 2}},  // n 5, count 4: tables 0 and 2 get entries 4 and 2
        {{1, 0, 1, 0, 0}, 1, {}},      // head and one piece: nothing
        {{1, 1, 1, 1, 1}, 2, {2, 1}},  // n 3, count 2: the head is never served
    };
    for (const Case& c : cases) {
        // Each row gets a fresh world inside the one test. The calls stay paired with the
        // framework's own SetUp before the body and TearDown after it, and no reference from an
        // earlier row may be used past this point.
        TearDown();
        SetUp();
        RestaurantController& b = Bistro(c.bought);
        auto ps = ChainOf(c.pieces);
        b.SellSushies();
        RunFor(0.6f);
        // Entries start at 1 because 0 is the head, which is checked on its own below.
        for (int e = 1; e <= c.pieces; ++e) {
            const Piece* p = ps[static_cast<size_t>(e - 1)];
            EXPECT_EQ(p->sold, c.served.count(e) == 1) << "entry " << e << " of " << c.pieces;
        }
        EXPECT_FALSE(Head().sold);
        for (const Piece* p : ps)
            if (!p->sold) {
                EXPECT_LT(std::fabs(p->transform().position().x), 0.5f)
                    << "a piece behind a served one stays on the road";
            }
        // A piece sold to a counter leaves the chain and cuts its tail, but a served piece stays
        // in the list, so the size is still the head plus all that joined.
        EXPECT_EQ(Chain().pieces.size(), static_cast<size_t>(c.pieces + 1)) << "served stay listed";
        RunFor(0.3f);
        EXPECT_FLOAT_EQ(Runner().follower->followSpeed,
                        static_cast<float>(GameManager::Instance().playerSpeedAtLevelEnd))
            << "the runner moves on, served or not";
    }
}

TEST_F(BistroTest, OnLevelThreeATableWithBaseTenShowsAndPaysSixteen) {
    LevelManager::Instance().LevelIndex = 3;
    RestaurantController& b = Bistro({1, 0, 0, 0, 0});
    // The base is replaced after the bistro has started, so the table's Start is run again to work
    // out its bonus from it: 10 + 2 x level 3 = 16.
    b.bonuses[0] = 10;
    Table& table = *b.tables[0]->GetComponent<Table>();
    table.Start();
    EXPECT_EQ(table.bonusPrice, 16);
    EXPECT_EQ(table.priceText->text, "$16");

    Piece& p = NewPiece();
    const int32_t price = p.PriceOf();
    const int before = Balance();
    p.sold = true;  // as served
    Touch(table, p);
    RunFor(0.3f);
    // The bonus is added to the piece's price, but only the bonus reaches the balance here; the
    // piece's own price is not paid by this contact.
    EXPECT_EQ(p.sushiPrice, price + 16);
    EXPECT_EQ(Balance(), before + 16);
    EXPECT_TRUE(table.priceText->gameObject().activeSelf());
    Touch(table, p);
    RunFor(0.3f);
    EXPECT_EQ(Balance(), before + 16) << "a piece pays a table's bonus once";
}

// The bonus label is authored at a hundredth (a world-space label) and a table model may be
// authored at any size: a serve pops the label to 0.7 of its own size, never of one (which drew
// it seventy times too big, across the whole picture), and a bought table bounces to a little
// beyond its own size.
TEST_F(BistroTest, TheBonusLabelAndTheTablesRevealGrowFromTheirAuthoredSizes) {
    auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("Bistro");
    engine::Prefab halved = *prefab;
    for (auto& child : halved.root["children"])
        if (child.value("name", "") == "Tables") child["children"][1]["scale"] = 0.5;
    *GameData::Instance().unlockedTables = {1, 0, 0, 0, 0};
    SetBalance(1000);
    engine::GameObject& go =
        engine::Instantiate(halved, {0, -40, 0}, glm::quat(1, 0, 0, 0), &Level().transform());
    auto& b = *go.GetComponent<RestaurantController>();
    b.carriageController = &Chain();
    Frames(1);

    Table& table = *b.tables[0]->GetComponent<Table>();
    engine::Transform& label = table.priceText->transform();
    const float authored = label.localScale().x;
    ASSERT_NEAR(authored, 0.01f, 1e-6f);
    Piece& p = NewPiece();
    p.sold = true;  // as served
    Touch(table, p);
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        largest = std::max(largest, label.localScale().x);
    }
    EXPECT_NEAR(largest, 0.7f * authored, 1e-5f);
    EXPECT_NEAR(label.localScale().x, 0.7f * authored, 1e-5f) << "it stays popped while it fades";

    b.BuyTable(1);
    RunFor(0.4f);
    EXPECT_NEAR(b.tables[1]->transform().localScale().x, 1.05f * 0.5f, 1e-4f);
}

TEST_F(BistroTest, TheRunnerStopsWaitsForTheTapAndIsNeverSteeredAgain) {
    RestaurantController& b = Bistro({1, 0, 0, 0, 0});
    ChainOf(3);
    PlayerController& r = Runner();
    r.StartMoving();
    r.SetSteering(2.0f);
    r.xOffset = 2.0f;
    Touch(b, Head());
    Touch(b, Volume("PlayerHand"));
    EXPECT_TRUE(b.ingameCanvas->activeSelf());
    RunFor(0.6f);
    EXPECT_FALSE(r.isRunning);
    EXPECT_EQ(r.follower->followSpeed, 0.0f);
    EXPECT_NEAR(r.Steering(), 0.0f, 1e-4f) << "centred";
    EXPECT_TRUE(Level().restaurantCam->activeSelf());

    b.SellSushies();
    EXPECT_FALSE(b.ingameCanvas->activeSelf());
    RunFor(1.0f);
    EXPECT_TRUE(r.isRunning);
    EXPECT_FALSE(Level().restaurantCam->activeSelf());
    EXPECT_TRUE(Level().levelEndCam->activeSelf());

    // A full drag to the side after the bistro leaves the runner in the middle.
    engine::Input::FeedPointerDown({540, 900});
    Frames(2);
    for (int i = 0; i < 10; ++i) {
        engine::Input::FeedPointerMove({540.0f - 50.0f * static_cast<float>(i), 900});
        Frames(1);
    }
    engine::Input::FeedPointerUp({40, 900});
    Frames(2);
    EXPECT_NEAR(r.Steering(), 0.0f, 1e-4f);
}

// A bistro that lost references: the linter's check names each, and the bistro still runs
// (refresh, arrival, tap) without the elements it lacks.
// Every price on an offer holds the dearest table's price, and every bonus sign a bonus of a
// far level, inside its own rectangle (shrinking to fit), beside its coin or lock and not over
// it.
TEST_F(BistroTest, OfferAndBonusLabelsHoldTheirLongestNumbersBesideTheirIcons) {
    RestaurantController& b = Bistro();
    auto rectOf = [](engine::Component& c) {
        const engine::RectTransform* rt = c.GetComponent<engine::RectTransform>();
        return rt->rect().size();
    };
    auto check = [&](engine::Text& t, const std::string& longest, const char* icon) {
        t.text = longest;
        const std::string what = t.gameObject().Path() + " \"" + longest + "\"";
        const engine::TextLayout layout = t.Layout();
        ASSERT_EQ(layout.lines.size(), 1u) << what;
        EXPECT_EQ(layout.face, engine::FontFace::Bold) << what;
        EXPECT_LE(layout.width, rectOf(t).x) << what;
        EXPECT_LE(layout.height, rectOf(t).y) << what;
        if (!icon) return;
        // In the button's own units: the label's left edge stays right of the icon's right edge.
        auto* parent = t.transform().parent();
        engine::GameObject* iconGo = nullptr;
        for (engine::Transform* child : parent->children())
            if (child->gameObject().name == icon) iconGo = &child->gameObject();
        ASSERT_TRUE(iconGo) << what;
        auto* label = t.GetComponent<engine::RectTransform>();
        auto* mark = iconGo->GetComponent<engine::RectTransform>();
        label->UpdateLayout();
        mark->UpdateLayout();
        const float labelLeft = label->transform().localPosition().x + label->rect().x;
        const float markRight =
            mark->transform().localPosition().x + mark->rect().x + mark->rect().width;
        EXPECT_GE(labelLeft, markRight) << what;
    };
    for (int i = 0; i < 5; ++i) {
        check(*b.priceTexts[static_cast<size_t>(i)], "2500", "Coin");
        check(*b.lockedTexts[static_cast<size_t>(i)], "2500", "Lock");
        auto* table = b.tables[static_cast<size_t>(i)]->GetComponent<Table>();
        ASSERT_TRUE(table && table->priceText);
        check(*table->priceText, "$2028", nullptr);  // base 30 + 2 x level 999
    }
}

TEST_F(BistroTest, MissingReferencesAreNamedAndTheBistroGoesOnWithoutThem) {
    auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("Bistro");
    engine::Prefab broken = *prefab;
    broken.file = "prefabs/bistro/Broken.json";
    auto& fields = broken.root["components"][0];
    fields["moneyButtons"][1] = nullptr;
    fields["tables"].erase(4);
    fields.erase("ingameCanvas");
    fields.erase("lockedTexts");
    auto& scene = engine::Scene::Current();
    scene.SuspendLifecycle();
    engine::GameObject& go =
        engine::Instantiate(broken, {0, -40, 0}, glm::quat(1, 0, 0, 0), &Level().transform());
    std::vector<std::string> faults;
    RestaurantController::Check(go, broken.file, faults);
    scene.ResumeLifecycle();
    const std::string at = "prefabs/bistro/Broken.json: " + go.Path() + ": RestaurantController.";
    const std::vector<std::string> expected = {
        at + "tables: needs one entry per table (5), found 4; the bistro goes on without it",
        at + "moneyButtons[1]: not set; the bistro goes on without it",
        at + "lockedTexts: needs one entry per table (5), found 0; the bistro goes on without it",
        at + "ingameCanvas: not set; the bistro goes on without it"};
    EXPECT_EQ(faults, expected);

    *GameData::Instance().unlockedTables = {1, 1, 1, 1, 1};
    SetBalance(1000);
    auto& b = *go.GetComponent<RestaurantController>();
    b.carriageController = &Chain();
    ChainOf(5);
    Frames(1);
    b.SetButtons();
    b.UnlockTable(4);
    Touch(b, Head());
    b.ShowRestaurantUI();
    b.SellSushies();
    RunFor(1.0f);
    EXPECT_TRUE(Runner().isRunning);
}

}  // namespace
