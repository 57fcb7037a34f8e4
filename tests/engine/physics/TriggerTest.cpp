#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

struct Recorder : Component {
    void OnTriggerEnter(Collider& other) override {
        g_events.push_back(name() + " enter " + other.name());
    }
    void OnTriggerExit(Collider& other) override {
        g_events.push_back(name() + " exit " + other.name());
    }
};

using Events = std::vector<std::string>;

class TriggerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
    BoxCollider& Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger) {
        GameObject& go = CreateGameObject(name);
        go.transform().SetPosition(pos);
        auto& c = go.AddComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        go.AddComponent<Recorder>();
        return c;
    }
    Events Take() {
        Events e;
        e.swap(g_events);
        return e;
    }
};

TEST_F(TriggerTest, EnterOnceWhileOverlappingThenExitOnLeavingBothSidesInPairOrder) {
    Box("Gate", {0, 0, 0}, {4, 4, 0.5f}, true);
    BoxCollider& runner = Box("Runner", {0, 0, -3}, {1, 1, 1}, false);
    Frames(1);
    EXPECT_TRUE(Take().empty());

    runner.transform().SetPosition({0, 0, -0.5f});
    Frames(1);
    EXPECT_EQ(Take(), (Events{"Gate enter Runner", "Runner enter Gate"}));
    for (float z : {-0.3f, 0.0f, 0.4f}) {
        runner.transform().SetPosition({0, 0, z});
        Frames(1);
    }
    EXPECT_TRUE(Take().empty()) << "no second enter while the overlap lasts";

    runner.transform().SetPosition({0, 0, 0.8f});  // faces 0.05 apart: not touching
    Frames(1);
    EXPECT_EQ(Take(), (Events{"Gate exit Runner", "Runner exit Gate"}));
}

// Shapes at rest keep their contacts from one step to the next without being measured again; the
// moment one of them moves its pairs are measured afresh, so a gap smaller than the broad phase's
// margin still ends the overlap, and a newcomer still starts one.
TEST_F(TriggerTest, RestingOverlapsLastUntilAShapeMovesOut) {
    Box("A", {0, 0, 0}, {2, 2, 2}, true);
    BoxCollider& b = Box("B", {1.5f, 0, 0}, {2, 2, 2}, true);
    Frames(1);
    EXPECT_EQ(Take(), (Events{"A enter B", "B enter A"}));
    Frames(30);
    EXPECT_TRUE(Take().empty()) << "nothing moved, nothing changed";

    Box("C", {-1.5f, 0, 0}, {2, 2, 2}, false);
    Frames(1);
    EXPECT_EQ(Take(), (Events{"A enter C", "C enter A"}));
    Frames(5);
    EXPECT_TRUE(Take().empty());

    b.transform().SetPosition({2.03f, 0, 0});  // apart by less than the bounds' margin
    Frames(1);
    EXPECT_EQ(Take(), (Events{"A exit B", "B exit A"}));
    Frames(5);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(PhysicsWorld::Instance().overlapCount(), 1);
}

TEST_F(TriggerTest, TwoSolidCollidersTouchingRaiseNothing) {
    Box("A", {0, 0, 0}, {2, 2, 2}, false);
    Box("B", {0.5f, 0, 0}, {2, 2, 2}, false);
    Box("T", {0, 0, 0}, {1, 1, 1}, true);
    Frames(2);
    EXPECT_EQ(Take(), (Events{"A enter T", "T enter A", "B enter T", "T enter B"}));
    EXPECT_EQ(PhysicsWorld::Instance().overlapCount(), 2);
}

TEST_F(TriggerTest, LeavingTheWorldEndsItsOverlaps) {
    enum class How { DisableCollider, DeactivateObject, DestroyObject };
    for (How how : {How::DisableCollider, How::DeactivateObject, How::DestroyObject}) {
        Engine::Reset();
        g_events.clear();
        Box("Zone", {0, 0, 0}, {3, 3, 3}, true);
        BoxCollider& piece = Box("Piece", {0, 0, 0}, {1, 1, 1}, false);
        Frames(1);
        ASSERT_EQ(Take().size(), 2u);
        switch (how) {
            case How::DisableCollider:
                piece.SetEnabled(false);
                // Raised at once, from the call itself.
                EXPECT_EQ(Take(), (Events{"Zone exit Piece", "Piece exit Zone"}));
                Frames(2);
                EXPECT_TRUE(Take().empty());
                piece.SetEnabled(true);  // switched on again inside the zone
                EXPECT_TRUE(Take().empty());
                Frames(1);
                EXPECT_EQ(Take(), (Events{"Zone enter Piece", "Piece enter Zone"}));
                break;
            case How::DeactivateObject:
                piece.gameObject().SetActive(false);
                EXPECT_EQ(Take(), (Events{"Zone exit Piece", "Piece exit Zone"}));
                Frames(2);
                EXPECT_TRUE(Take().empty());
                break;
            case How::DestroyObject:
                Destroy(piece.gameObject());
                EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
                Frames(1);
                EXPECT_EQ(Take(), (Events{"Zone exit Piece", "Piece exit Zone"}));
                Frames(2);
                EXPECT_TRUE(Take().empty());
                break;
        }
    }
}

// A zone that switches itself off when something enters (a sell zone grabbing a piece).
struct SwitchOffOnEnter : Component {
    void OnTriggerEnter(Collider&) override { GetComponent<BoxCollider>()->SetEnabled(false); }
};

TEST_F(TriggerTest, SwitchingOffInsideACallbackExitsAfterTheEnterInTheSameStep) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {3, 3, 3}, true);
    zone.gameObject().AddComponent<SwitchOffOnEnter>();
    Box("Piece", {0, 0, 0}, {1, 1, 1}, false);
    Box("Other", {0, 0, 0}, {1, 1, 1}, false);
    Frames(1);
    // The first pair's enter switches the zone off: both sides hear the enter, then the exit;
    // the second pair never started.
    EXPECT_EQ(Take(), (Events{"Zone enter Piece", "Piece enter Zone", "Zone exit Piece",
                              "Piece exit Zone"}));
    Frames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, AFastObjectCrossingAThinTriggerInOneFrameStillEnters) {
    Box("Wall", {0, 0, 0}, {4, 4, 0.05f}, true);
    GameObject& bullet = CreateGameObject("Bullet");
    bullet.transform().SetPosition({0, 0, -20});
    auto& s = bullet.AddComponent<SphereCollider>();
    s.radius = 0.25f;
    bullet.AddComponent<Recorder>();
    Frames(1);
    bullet.transform().SetPosition({0, 0, 20});  // 40 units in one frame, 0.05 thick wall
    Frames(1);
    EXPECT_EQ(Take(), (Events{"Wall enter Bullet", "Bullet enter Wall", "Wall exit Bullet",
                              "Bullet exit Wall"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());
    // A long frame is split, and a body falling through the wall in it is seen as well.
    GameObject& drop = CreateGameObject("Drop");
    drop.transform().SetPosition({1, 0, -0.6f});
    drop.AddComponent<SphereCollider>().radius = 0.1f;
    drop.AddComponent<Rigidbody>().useGravity = false;
    drop.AddComponent<Recorder>();
    drop.GetComponent<Rigidbody>()->SetVelocity({0, 0, 12});
    Frames(1, 0.1f);
    EXPECT_EQ(Take(),
              (Events{"Wall enter Drop", "Drop enter Wall", "Wall exit Drop", "Drop exit Wall"}));
    EXPECT_GE(PhysicsWorld::Instance().lastSubsteps(), 6);
}

TEST_F(TriggerTest, ShapesFollowTheWorldTransformWithLossyScale) {
    GameObject& parent = CreateGameObject("Parent");
    parent.transform().SetLocalScale({4, 1, 1});
    parent.transform().SetPosition({10, 0, 0});
    GameObject& child = CreateGameObject("Zone", &parent.transform());
    auto& zone = child.AddComponent<BoxCollider>();
    zone.isTrigger = true;
    zone.center = {0.25f, 0, 0};  // 1 unit right once scaled
    child.AddComponent<Recorder>();
    // Box spans x 9..13 in the world; probes at 12.8 (inside only with the scale) and 13.3.
    SphereCollider* in = nullptr;
    for (float x : {12.8f, 13.3f}) {
        GameObject& p = CreateGameObject(x < 13.0f ? "In" : "Out");
        p.transform().SetPosition({x, 0, 0});
        auto& s = p.AddComponent<SphereCollider>();
        s.radius = 0.1f;
        p.AddComponent<Recorder>();
        if (!in) in = &s;
    }
    Frames(1);
    EXPECT_EQ(Take(), (Events{"Zone enter In", "In enter Zone"}));
    // Shrinking the parent moves and shrinks the box: the inner probe falls out.
    parent.transform().SetLocalScale({2, 1, 1});
    Frames(1);
    EXPECT_EQ(Take(), (Events{"Zone exit In", "In exit Zone"}));
}

}  // namespace
