// The chain on the move and the track elements it meets, with the real physics step: the chain
// bends after the runner instead of being carried sideways, a grabbing hand takes one chain
// piece (never the head), and a spike's blades get out of the way of what hits it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplineFollower.h"
#include "run/SellZone.h"
#include "run/Spike.h"
#include "tests/run/RunFixture.h"

using namespace Zanfor;

namespace {

class ChainTest : public test::RunFixture {
protected:
    // A chain of n pieces trailing the head.
    std::vector<Piece*> ChainOf(int n) {
        std::vector<Piece*> ps;
        for (int i = 0; i < n; ++i) {
            ps.push_back(&NewPiece({0, 1, 3.0f + static_cast<float>(i)}));
            Join(*ps.back());
        }
        RunFor(0.6f);  // slots and join pops settle
        return ps;
    }
    engine::GameObject& Place(const std::string& prefab, glm::vec3 at) {
        auto p = engine::AssetDatabase::Instance().Find<engine::Prefab>(prefab);
        return engine::Instantiate(*p, at, glm::quat(1, 0, 0, 0), &Level().transform());
    }
    static float X(const Piece* p) { return p->transform().position().x; }
};

TEST_F(ChainTest, AfterASidewaysStepEachLinkTrailsItsPredecessorAndTheChainStillRunsForward) {
    auto ps = ChainOf(5);
    Runner().StartMoving(0.0f);
    Frames(1);
    for (Piece* p : ps) ASSERT_NEAR(X(p), 0.0f, 1e-4f);

    Runner().SetSteering(3.0f);
    Frames(1);
    const float runnerX = Runner().transform().position().x;
    ASSERT_NEAR(std::fabs(runnerX), 3.0f, 1e-4f);
    EXPECT_NEAR(X(&Head()), runnerX, 1e-4f);
    EXPECT_NEAR(X(ps[0]), runnerX, 1e-4f) << "the first link sits on the head at once";
    EXPECT_LT(std::fabs(X(ps[4])), 0.5f) << "the tail is not carried sideways with the runner";

    Frames(4);
    // Each link behind the first lags the one ahead of it, and none has overshot.
    for (size_t i = 1; i < ps.size(); ++i) {
        EXPECT_LT(std::fabs(X(ps[i])), std::fabs(X(ps[i - 1])) - 0.05f) << "link " << i;
        EXPECT_GT(std::fabs(X(ps[i])), 0.0f) << "link " << i;
    }
    RunFor(1.5f);
    for (Piece* p : ps) EXPECT_NEAR(X(p), runnerX, 0.01f) << "the chain straightens behind it";

    // Forward: the chain keeps its slots behind the runner as it runs.
    const float gap = ps[4]->transform().position().z - Runner().transform().position().z;
    Runner().StartMoving(10.0f);
    RunFor(1.0f);
    EXPECT_LT(Runner().transform().position().z, -9.0f);
    EXPECT_NEAR(ps[4]->transform().position().z - Runner().transform().position().z, gap, 1e-3f);
}

TEST_F(ChainTest, AHandOnTheLaneLetsTheHeadPassAndTakesExactlyOneChainPiece) {
    Runner().ActivateHand();  // the head piece's wide trigger is live from here
    auto ps = ChainOf(3);
    // Ahead of the runner, short of the fixture's spike.
    engine::GameObject& grab = Place("GrabHand", {0, 0, -3});
    Frames(1);
    Runner().StartMoving(10.0f);
    RunFor(1.0f);
    engine::Transform* hold = grab.transform().Find("Palm/Hold");
    ASSERT_NE(hold, nullptr);
    int taken = 0;
    for (Piece* p : engine::Scene::Current().FindObjectsOfType<Piece>())
        if (p->transform().parent() == hold) ++taken;
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(ps[0]->sold) << "the first chain piece to reach the hand is the one taken";
    EXPECT_EQ(ps[0]->transform().parent(), hold);
    EXPECT_FALSE(Head().sold);
    EXPECT_FALSE(grab.GetComponent<engine::BoxCollider>()->enabled()) << "one grab only";
    for (const auto& p : Chain().pieces)
        EXPECT_NE(p.Get(), ps[0]) << "the taken piece left the chain";
}

TEST_F(ChainTest, ASpikesBladesAreKnockedClearOfTheHitterAndComeBack) {
    engine::GameObject& spike = Place("Spike", {0.4f, 0, -30});
    // Hits are delivered by hand here, at a known moment.
    spike.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    Frames(1);
    std::vector<engine::Transform*> blades;
    std::vector<glm::vec3> homes;
    for (engine::Transform* c : spike.transform().children())
        if (c->gameObject().name != "Base") {
            blades.push_back(c);
            homes.push_back(c->localPosition());
        }
    ASSERT_EQ(blades.size(), 5u);

    struct Case {
        const char* hitter;
        float x;
    };
    for (Case c : {Case{"runner", 0.0f}, Case{"piece", 0.4f}}) {
        SCOPED_TRACE(c.hitter);
        engine::Collider* hitter = nullptr;
        if (std::string(c.hitter) == "runner") {
            hitter = Runner().GetComponent<engine::Collider>();
        } else {
            Piece& p = NewPiece({c.x, 1, -20});
            hitter = p.GetComponent<engine::Collider>();
        }
        hitter->transform().SetPosition({c.x, hitter->transform().position().y, -30});
        Touch(*spike.GetComponent<Spike>(), *hitter);
        RunFor(0.2f);
        for (engine::Transform* b : blades) {
            // Clear of a board 1.9 wide on the hitter's line, and down at the road.
            EXPECT_GT(std::fabs(b->position().x - c.x), 1.2f) << b->gameObject().name;
            EXPECT_LT(b->position().y, 0.2f) << b->gameObject().name;
        }
        RunFor(1.5f);
        for (size_t i = 0; i < blades.size(); ++i)
            EXPECT_NEAR(glm::distance(blades[i]->localPosition(), homes[i]), 0.0f, 1e-3f)
                << blades[i]->gameObject().name << " is back";
    }
}

}  // namespace
