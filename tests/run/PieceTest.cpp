/*
 * Tests what a piece is worth and what happens to it along the run: upgrades, looks, chain cuts,
 * sales, plates, money pops and the final climb. Each test runs in the booted fixture level,
 * delivers contacts with Touch() at a chosen moment, then lets time pass with RunFor() for
 * whatever takes time. The chain's list has the head as its first entry, so its size is one more
 * than the number of pieces joined, while the head adds nothing to the totals. A plain level 0
 * piece is worth 5 here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameManager.h"
#include "economy/GameData.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplineFollower.h"
#include "engine/storage/PlayerPrefs.h"
#include "run/DoorController.h"
#include "run/LevelEndCube.h"
#include "run/MoneyPop.h"
#include "run/SellZone.h"
#include "tests/run/RunFixture.h"

using namespace Zanfor;

namespace {

using PieceTest = test::RunFixture;

TEST_F(PieceTest, PriceIsLevelTimesValueTimesUnitPlusToppingsAndTableBonus) {
    Piece& p = NewPiece();
    struct Case {
        int u, value, level;
        bool sesame, cumin, sauce, wasabi, caviar;
        int table;
        int price;
    };
    // Levels count from zero, so the factor is level + 1. The second row is 10 x 2 x 2 = 40, plus
    // one unit for sesame and two for caviar, which makes 70. Toppings scale with the unit alone,
    // not with value or level: in the third row all five add 6 x 5 = 30 to 75.
    for (Case c : {Case{5, 1, 0, false, false, false, false, false, 0, 5},
                   {10, 2, 1, true, false, false, false, true, 0, 70},
                   {5, 3, 4, true, true, true, true, true, 0, 5 * 3 * 5 + 6 * 5},
                   {5, 2, 1, false, false, false, false, false, 16, 20 + 16}}) {
        // The value is static and shared by all pieces, so every case sets it before asking for a
        // price.
        Piece::SushiValue = c.value;
        p._upgradePrice = c.u;
        p.sushiLevel = c.level;
        p.sesame = c.sesame, p.blackCumin = c.cumin, p.sauce = c.sauce, p.wasabi = c.wasabi,
        p.caviar = c.caviar;
        p.levelEndTable = c.table != 0;
        p.levelEndTableBonusPrice = c.table;
        p.CalculateSushiPrice();
        EXPECT_EQ(p.sushiPrice, c.price) << c.u << " " << c.value << " " << c.level;
    }
}

TEST_F(PieceTest, GatesRaiseOneLevelPerHalfSecondUpToTheTopAndToppingsOnce) {
    Piece& p = NewPiece();
    Join(p);
    auto& gate = Volume("");
    // The gate is an untagged volume with a DoorController, while the topping volume has nothing
    // but its tag.
    gate.gameObject().AddComponent<DoorController>();
    auto& sesame = Volume("Sesame");
    Touch(p, gate);
    Touch(p, gate);
    EXPECT_EQ(p.sushiLevel, 1) << "two gates within half a second raise once";
    EXPECT_TRUE(p.transform().Find("Set01/Level1")->gameObject().activeSelf());
    EXPECT_FALSE(p.transform().Find("Set01/Level0")->gameObject().activeSelf());
    // Just over the half second, so the next touch is no longer held back by the last gate.
    RunFor(0.55f);
    Touch(p, sesame);
    Touch(p, gate);
    EXPECT_EQ(p.sushiLevel, 1) << "a topping just before blocks the gate";
    Touch(p, sesame);
    // Level 1 gives 5 x 2, and the second sesame touch adds nothing to the 5 of the first.
    EXPECT_EQ(p.sushiPrice, 5 * 2 + 5) << "sesame counts once";
    // From level 1, three of these gates lead to level 4, the top of five; the other three must
    // change nothing.
    for (int i = 0; i < 6; ++i) {
        RunFor(0.55f);
        Touch(p, gate);
    }
    EXPECT_EQ(p.sushiLevel, p.maxUpgrade - 1) << "the top level ignores gates";
    EXPECT_EQ(p.sushiPrice, 5 * 5 + 5);
    EXPECT_EQ(Chain().totalSushiPrices, p.sushiPrice);
    EXPECT_EQ(Level().GainedBalance, p.sushiPrice);
}

// A piece carries the looks of the first five sushi sets as its children; a set beyond them
// wears its own look, its prefab built into the piece while that set is selected (one at a
// time: a new selection replaces it, one of the five drops it), sauced in its own material;
// either way its upgrades still stop at the set's top level.
TEST_F(PieceTest, EverySushiSetWearsItsOwnLookAndOnlyTheSelectedOneIsBuilt) {
    // Names only the active children, since the looks not in use stay on the piece but are
    // switched off.
    auto looks = [](Piece& p) {
        std::vector<std::string> names;
        for (engine::Transform* c : p.transform().children())
            if (c->gameObject().activeSelf()) names.push_back(c->gameObject().name);
        return names;
    };
    using Names = std::vector<std::string>;
    // The selection counts from zero and the names from one. Cases 4 and 5 sit on either side of
    // the border between carried and built looks.
    const struct {
        int selected;
        Names shown;
    } cases[] = {{0, {"Set01"}}, {4, {"Set05"}}, {5, {"Set06"}}, {11, {"Set12"}}, {17, {"Set18"}}};
    for (const auto& c : cases) {
        // Set before the piece is made, because a new piece takes its look from the current
        // selection.
        GameData::Instance().selectedSushi = c.selected;
        Piece& p = NewPiece();
        EXPECT_EQ(p.selectedSushiSet, c.selected);
        EXPECT_EQ(looks(p), c.shown) << "set " << c.selected + 1;
        EXPECT_EQ(p.transform().childCount(), c.selected < 5 ? 5u : 6u) << "set " << c.selected + 1;
        EXPECT_EQ(p.maxUpgrade, 5);
    }

    GameData::Instance().selectedSushi = 11;
    Piece& p = NewPiece();
    Join(p);
    auto& gate = Volume("");
    gate.gameObject().AddComponent<DoorController>();
    Touch(p, gate);
    EXPECT_EQ(p.sushiLevel, 1);
    engine::Transform* own = p.transform().Find("Set12");
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->GetChild(1)->gameObject().activeSelf()) << "the upgrade shows on the own look";
    EXPECT_FALSE(own->GetChild(0)->gameObject().activeSelf());
    p.DippingSauce(true);
    EXPECT_EQ(own->GetChild(1)
                  ->GetChild(0)
                  ->gameObject()
                  .GetComponent<engine::MeshRenderer>()
                  ->sharedMaterial()
                  ->name,
              "SaucedSet12");

    // Unlike the direct writes above, this changes the selection under a living piece, which has
    // to swap its look; a frame passes before the children are counted.
    GameData::Instance().SelectSushi(17);
    Frames(1);
    EXPECT_EQ(looks(p), Names{"Set18"}) << "a new selection replaces the built look";
    EXPECT_EQ(p.transform().childCount(), 6u);
    GameData::Instance().SelectSushi(2);
    Frames(1);
    EXPECT_EQ(looks(p), Names{"Set03"}) << "one of the five drops it";
    EXPECT_EQ(p.transform().childCount(), 5u);
}

TEST_F(PieceTest, ALostPieceCutsTheWholeTailWhichLandsLooseAndCanBeCollectedAgain) {
    Piece* ps[4];
    for (int i = 0; i < 4; ++i) {
        ps[i] = &NewPiece({0, 1, 3.0f + static_cast<float>(i)});
        Join(*ps[i]);
    }
    EXPECT_EQ(Level().GainedBalance, 20);
    // Makes B worth 10 instead of 5, so the sum after the cut shows that the prices of the
    // remaining pieces are really added up.
    ps[1]->sesame = true;
    ps[1]->CalculateSushiPrice();
    ASSERT_EQ(Chain().pieces.size(), 5u);
    // The list held the head and three pieces when this one joined, so its slot is 1.1 x 4 = 4.4.
    EXPECT_FLOAT_EQ(ps[3]->tempPos, 1.1f * 4) << "slot = spacing x entries before joining";

    // head, A, B, C, D: C hits a spike.
    const float dz = ps[3]->transform().position().z;
    Touch(*ps[2], Volume("Spike"));
    // C leaves by its own hit and D because it was behind it; the head, A and B remain.
    ASSERT_EQ(Chain().pieces.size(), 3u);
    EXPECT_EQ(Level().GainedBalance, 5 + 10) << "price(A) + price(B)";
    EXPECT_EQ(Chain().totalSushiPrices, Level().GainedBalance);
    EXPECT_FALSE(ps[3]->collected);
    EXPECT_FALSE(ps[3]->canCollectible);
    // The spike destroys C a little later, so its end is watched through a Ref, which turns empty,
    // and not through the raw pointer. ps[2] must not be used after the wait.
    engine::Ref<Piece> c(ps[2]);
    RunFor(0.4f);
    EXPECT_FALSE(c) << "the piece that hit the spike is gone";
    EXPECT_TRUE(ps[3]->canCollectible) << "the knocked piece is loose again on landing";
    // The runner moves towards negative z, so the knocked piece lands 7 units further ahead, where
    // it can be met again.
    EXPECT_NEAR(ps[3]->transform().position().z, dz - 7.0f, 1e-3f);
    Join(*ps[3]);
    // Three entries remained before the join, so D gets the slot that C had.
    EXPECT_FLOAT_EQ(ps[3]->tempPos, 1.1f * 3) << "a slot may be reused after a cut";

    // The last piece falls: only it leaves the list.
    Touch(*ps[3], Volume("Fall"));
    EXPECT_TRUE(ps[3]->fellDown);
    EXPECT_EQ(Chain().pieces.size(), 3u);
    EXPECT_TRUE(ps[1]->collected);
    EXPECT_EQ(Level().GainedBalance, 15);
}

TEST_F(PieceTest, CountersPayTheFullPriceAndHandsStealOnceForNothing) {
    Piece* ps[3];
    for (int i = 0; i < 3; ++i) {
        ps[i] = &NewPiece({0, 1, 3.0f + static_cast<float>(i)});
        Join(*ps[i]);
    }
    ps[0]->caviar = true;
    ps[0]->CalculateSushiPrice();
    auto& counterBox = Volume("");
    SellZone& counter = counterBox.gameObject().AddComponent<SellZone>();
    const int before = Balance();
    Touch(*ps[0], counter);
    EXPECT_EQ(Balance(), before + 15) << "full price, toppings included";
    EXPECT_TRUE(ps[0]->sold);
    // The sold piece was first behind the head, so only the head is left and the level's gain
    // drops to 0.
    EXPECT_EQ(Chain().pieces.size(), 1u) << "everything behind the sold piece is knocked out";
    EXPECT_EQ(Level().GainedBalance, 0);

    // The knocked pieces must land before one of them can be joined again.
    RunFor(0.5f);
    Join(*ps[1]);
    auto& handBox = Volume("");
    SellZone& hand = handBox.gameObject().AddComponent<SellZone>();
    // This flag turns the zone from a paying counter into a hand. Its box and hold position are
    // wired here because the component is added in code.
    hand.hand = true;
    hand.boxCollider = &handBox;
    hand.sellPosition = &handBox.transform();
    const int beforeHand = Balance();
    // The contact is delivered to both sides, the hand first; neither may pay, and the piece ends
    // up under the hand's hold position.
    Touch(hand, *ps[1]);
    Touch(*ps[1], hand);
    EXPECT_FALSE(handBox.enabled()) << "a hand grabs once";
    EXPECT_EQ(Balance(), beforeHand);
    EXPECT_EQ(ps[1]->transform().parent(), &handBox.transform());
    EXPECT_EQ(Chain().pieces.size(), 1u);
}

TEST_F(PieceTest, PiecesGoToThePlatesInTurnAndPayAsTheyLand) {
    // Near the plates, so that the jumps cross nothing else of the track.
    Runner().follower->SetDistance(61.0f);
    // One frame lets the runner's transform follow the new distance before its z is read.
    Frames(1);
    const float z = Runner().transform().position().z;
    std::vector<Piece*> ps;
    for (int i = 0; i < 5; ++i) {
        ps.push_back(&NewPiece({0, 1, z + 3.0f + static_cast<float>(i)}));
        Join(*ps.back());
    }
    auto& zone = Volume("LevelEnd");
    const int before = Balance();
    for (Piece* p : ps) Touch(*p, zone);
    Touch(*ps[0], zone);  // already on its plate: no second jump, no second pay
    RunFor(0.4f);
    // The fixture has three plates, so the fourth piece starts again at plate 0. Five pieces at 5
    // each pay 25.
    const int expected[] = {0, 1, 2, 0, 1};
    for (size_t i = 0; i < ps.size(); ++i)
        EXPECT_EQ(ps[i]->transform().parent(), End().plates[static_cast<size_t>(expected[i])].Get())
            << i << " on " << ps[i]->transform().parent()->gameObject().Path();
    EXPECT_EQ(Balance(), before + 25);
    EXPECT_EQ(Level().GainedBalance, 25) << "plated pieces stay in the chain's list";
}

TEST_F(PieceTest, WhereAPiecePaysItsAmountRisesAndFadesAndIsGoneWithinASecond) {
    auto pops = [] { return engine::Scene::Current().FindObjectsOfType<MoneyPop>(); };
    Runner().follower->SetDistance(61.0f);
    Frames(1);
    const float z = Runner().transform().position().z;
    Piece& sold = NewPiece({0, 1, z + 3.0f});
    Join(sold);
    sold.caviar = true;
    sold.CalculateSushiPrice();
    // Read before the touch, since the sale takes the piece away from this spot.
    const glm::vec3 counterSpot = sold.transform().position();
    SellZone& counter = Volume("").gameObject().AddComponent<SellZone>();
    Touch(sold, counter);
    ASSERT_EQ(pops().size(), 1u) << "the counter pays with a pop";
    MoneyPop& pop = *pops()[0];
    EXPECT_EQ(pop.label->text, "+$15");
    EXPECT_NEAR(glm::distance(pop.transform().position(), counterSpot), 0.0f, 1e-3f);

    // Plates pop as each piece lands on its plate, not as it leaves.
    Piece& plated = NewPiece({0, 1, z + 4.0f});
    Join(plated);
    Touch(plated, Volume("LevelEnd"));
    // Still the counter's pop alone, as the piece is in the air.
    EXPECT_EQ(pops().size(), 1u);
    RunFor(0.35f);
    ASSERT_EQ(pops().size(), 2u);
    // The order in which the scene returns objects isn't relied on: the plate's pop is the one
    // that isn't the counter's.
    MoneyPop* platePop = pops()[0] == &pop ? pops()[1] : pops()[0];
    EXPECT_EQ(platePop->label->text, "+$5");
    EXPECT_NEAR(platePop->transform().position().x, plated.transform().position().x, 0.3f);
    EXPECT_NEAR(platePop->transform().position().z, plated.transform().position().z, 0.3f);

    EXPECT_GT(pop.transform().position().y, counterSpot.y + 0.3f) << "it rises";
    RunFor(0.25f);
    EXPECT_LT(pop.group->alpha, 0.8f) << "and fades";
    // The counter's pop is destroyed during this wait, so the reference to it must not be used
    // from here on.
    RunFor(0.3f);
    EXPECT_EQ(pops().size(), 1u) << "the counter's pop is gone by 0.9 s";
    RunFor(0.4f);
    EXPECT_TRUE(pops().empty());
}

TEST_F(PieceTest, CubeScoresFollowTheTableAndTheClimbEndsAtTheFirstCubeReachingTheBalance) {
    struct Case {
        int index, score;
    };
    // The first thirty cubes add 10 each, the next ten 20, the next ten 30 and so on. Cube 35 is
    // 300 + 5 x 20 = 400, and cube 95 is 3000 + 5 x 80 = 3400.
    for (Case c : {Case{0, 0},
                   {30, 300},
                   {35, 400},
                   {40, 500},
                   {50, 800},
                   {60, 1200},
                   {70, 1700},
                   {80, 2300},
                   {90, 3000},
                   {95, 3400}})
        EXPECT_EQ(LevelEndCube::ScoreFor(c.index, 10), c.score) << c.index;
    // s = 20 in the game scene; the fixture tower has 40 cubes.
    struct Finish {
        int balance;
        std::string cube;
    };
    // Cube4 scores 4 x 20 = 80, so a balance of 80 ends there and 81 needs Cube5. A balance beyond
    // the whole tower ends on its last cube.
    for (Finish f : {Finish{0, "Cube0"}, {80, "Cube4"}, {81, "Cube5"}, {1000000, "Cube39"}}) {
        Level().GainedBalance = f.balance;
        End().CalculateScore();
        EXPECT_EQ(End().finishCube->gameObject().name, f.cube) << f.balance;
    }
}

TEST_F(PieceTest, TheClimbEndsAtTheCubeTopLessOneButNeverSinksBelowTheRunningHeight) {
    // Cube0 stands at 0.5: its top less one is under the road, where the runner must not go.
    struct Case {
        const char* cube;
        float end;
    };
    // Cube1 stands at 1.5 and gives 0.5, while Cube0 would give -0.5 and is held at the running
    // height.
    for (Case c : {Case{"Tower/Cube0", PlayerController::kRunningHeight},
                   {"Tower/Cube1", 0.5f},
                   {"Tower/Cube35", 34.5f}}) {
        Restart();
        Frames(2);
        LevelEndCube& cube = *Find(c.cube).GetComponent<LevelEndCube>();
        // Chosen directly instead of through CalculateScore(), so the case doesn't depend on a
        // balance.
        End().finishCube = &cube;
        PlayerController& p = Runner();
        p.HighScoreMovement();
        float lowest = 1e9f;
        for (int i = 0; i < 60 * 4; ++i) {
            Frames(1);
            // Sampled every frame, because a dip on the way would not show in the final height.
            lowest = std::min(lowest, p.Height());
        }
        EXPECT_NEAR(p.Height(), c.end, 1e-5f) << c.cube;
        EXPECT_GE(lowest, PlayerController::kRunningHeight - 1e-5f) << c.cube;
    }
}

TEST_F(PieceTest, TheClimbTakesIndexOverThirtyPlusTwoSecondsAndTiesAreANewBest) {
    struct Case {
        int stored, gained;
        bool newBest;
    };
    // The rows are a tie at zero, a tie, a miss and a beaten best. In a tie the stored number
    // stays the same, so only the earlier level end below tells it from a miss.
    for (Case c : {Case{0, 0, true}, {80, 80, true}, {100, 80, false}, {60, 80, true}}) {
        Restart();
        Frames(2);
        engine::PlayerPrefs::SetInt("HighScore", c.stored);
        Level().GainedBalance = c.gained;
        LevelEndCube& cube = *Find("Tower/Cube35").GetComponent<LevelEndCube>();
        // The division is a whole-number one: 61 / 30 is 2. The index sets only the duration; the
        // height still comes from where the cube stands.
        cube.cubeIndex = 61;  // (61 / 30) + 2 = 4 seconds
        End().finishCube = &cube;
        PlayerController& p = Runner();
        p.HighScoreMovement();
        const float top = cube.transform().position().y - 1.0f;
        // Half a second short of the four: the runner must still be climbing, and 0.6 s later it
        // must have arrived.
        RunFor(3.5f);
        EXPECT_LT(p.Height(), top - 1e-3f);
        RunFor(0.6f);
        EXPECT_FLOAT_EQ(p.Height(), top);
        // 0.2 s later the best is compared; the level ends 0.5 s (new best) or 1.5 s later.
        RunFor(0.3f);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("HighScore"), c.newBest ? c.gained : c.stored);
        // About 4.9 s in: a new best ended the level near 4.7 s, while a miss ends near 5.7 s. The
        // run itself is already inactive in both cases.
        RunFor(0.5f);
        EXPECT_EQ(Level().IsActive, false);
        EXPECT_EQ(GameManager::Instance().currentGameState == GameState::END_GAME_COMPLETE,
                  c.newBest)
            << c.stored << " " << c.gained;
        RunFor(1.0f);
        EXPECT_EQ(GameManager::Instance().currentGameState, GameState::END_GAME_COMPLETE);
    }
}

}  // namespace
