#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsClick.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class BodyTest : public test::EngineTest {
protected:
    GameObject& Ground() {
        GameObject& g = CreateGameObject("Ground");
        g.AddComponent<BoxCollider>().size = {20, 1, 20};  // top face at y 0.5
        return g;
    }
    Rigidbody& Ball(const std::string& name, glm::vec3 pos, bool gravity = true) {
        GameObject& go = CreateGameObject(name);
        go.transform().SetPosition(pos);
        go.AddComponent<SphereCollider>().radius = 0.5f;
        auto& rb = go.AddComponent<Rigidbody>();
        rb.useGravity = gravity;
        return rb;
    }
};

TEST_F(BodyTest, ABodyAddedAtRunTimeFallsAndRestsOnAStaticBox) {
    Ground();
    GameObject& crate = CreateGameObject("Crate");
    crate.transform().SetPosition({0, 4, 0});
    crate.AddComponent<BoxCollider>();
    Frames(10);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 4.0f) << "no body, no fall";

    auto& rb = crate.AddComponent<Rigidbody>();
    RunFor(0.5f);
    // Free fall for half a second: about g t^2 / 2.
    EXPECT_NEAR(crate.transform().position().y, 4.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_LT(rb.velocity().y, -4.0f);
    RunFor(3.0f);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 0.05f);
}

// A collider made in code is solid until its fields are set; what they were set to in the same
// frame is what the first step builds. Ground made a trigger (and resized, which rebuilds its
// shape) lets a ball fall through it, and the ball still enters it on the way.
TEST_F(BodyTest, GroundTurnedIntoATriggerWhenMadeLetsBodiesFallThrough) {
    struct Case {
        bool resized;
    };
    for (const Case& k : {Case{false}, Case{true}}) {
        SCOPED_TRACE(k.resized ? "resized too" : "trigger only");
        Engine::Reset();
        GameObject& g = CreateGameObject("Ground");
        auto& ground = g.AddComponent<BoxCollider>();
        if (k.resized) ground.size = {20, 1, 20};
        ground.isTrigger = true;
        struct Counter : Component {
            int enters = 0;
            void OnTriggerEnter(Collider&) override { ++enters; }
        };
        auto& counter = g.AddComponent<Counter>();
        Rigidbody& ball = Ball("Ball", {0, 3, 0});
        RunFor(1.5f);
        EXPECT_LT(ball.transform().position().y, -2.0f) << "a trigger holds nothing up";
        EXPECT_EQ(counter.enters, 1);
    }
}

// A body rests on whatever its colliders are now, through resizing, adding and removing them,
// and falls through the ground with none left.
TEST_F(BodyTest, ABodyRestsOnItsCollidersAsTheyChangeComeAndGo) {
    Ground();
    GameObject& crate = CreateGameObject("Crate");
    crate.transform().SetPosition({0, 3, 0});
    BoxCollider& box = crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    auto restsAt = [&](float y, const char* what) {
        RunFor(3.0f);
        EXPECT_NEAR(crate.transform().position().y, y, 0.05f) << what;
    };
    restsAt(1.0f, "a unit box");
    box.size = {3, 3, 3};
    crate.transform().SetPosition({0, 4, 0});
    restsAt(2.0f, "grown to three");
    SphereCollider& foot = crate.AddComponent<SphereCollider>();
    foot.radius = 0.5f;
    foot.center = {0, -2, 0};
    restsAt(3.0f, "on a foot below the box");
    Destroy(foot);
    restsAt(2.0f, "the foot gone");
    Destroy(box);
    RunFor(2.0f);
    EXPECT_LT(crate.transform().position().y, 0.0f) << "nothing left to rest on";
}

TEST_F(BodyTest, NestedBodiesAreEachSimulatedInTheWorld) {
    // Ragdoll bones are bodies parented under bodies: each one's world pose is its own.
    Ground();
    GameObject& hips = CreateGameObject("Hips");
    hips.transform().SetPosition({-2, 3, 0});
    hips.AddComponent<BoxCollider>();
    hips.AddComponent<Rigidbody>();
    GameObject& leg = CreateGameObject("Leg", &hips.transform());
    leg.transform().SetPosition({2, 6, 0});
    leg.AddComponent<BoxCollider>();
    leg.AddComponent<Rigidbody>();
    RunFor(0.5f);
    // Free fall, not dragged along by the falling parent as well.
    EXPECT_NEAR(leg.transform().position().y, 6.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    RunFor(3.5f);
    EXPECT_NEAR(hips.transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(leg.transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(leg.transform().position().x, 2.0f, 0.05f);
}

TEST_F(BodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float amount;
        float expected;  // Δv with mass 2 over one frame of 1/30 s
    } cases[] = {
        {ForceMode::Force, 60.0f, 60.0f / 2.0f / 30.0f},
        {ForceMode::Acceleration, 60.0f, 60.0f / 30.0f},
        {ForceMode::Impulse, 6.0f, 3.0f},
        {ForceMode::VelocityChange, 6.0f, 6.0f},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        Rigidbody& rb = Ball("B", {0, 0, 0}, false);
        rb.mass = 2.0f;
        Frames(1);
        rb.AddForce({c.amount, 0, 0}, c.mode);
        Frames(1, 1.0f / 30.0f);  // two substeps: a force must still act for the whole frame
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
        Frames(1, 1.0f / 30.0f);
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-3f) << "forces last one frame";
    }
}

TEST_F(BodyTest, AnExplosionPushesNearerBodiesHarderAndMissesFarOnes) {
    Rigidbody& near = Ball("Near", {1, 0, 0}, false);
    Rigidbody& mid = Ball("Mid", {0, 0, -2}, false);
    Rigidbody& far = Ball("Far", {0, 5, 0}, false);
    Frames(1);
    for (Rigidbody* rb : {&near, &mid, &far}) rb->AddExplosionForce(600.0f, {0, 0, 0}, 4.0f);
    Frames(1);
    const glm::vec3 vn = near.velocity(), vm = mid.velocity();
    EXPECT_GT(vn.x, 0.0f);
    EXPECT_LT(vm.z, 0.0f);
    // Linear fall-off: (1 - 1/4) against (1 - 2/4).
    EXPECT_NEAR(glm::length(vn) / glm::length(vm), 1.5f, 1e-3f);
    EXPECT_NEAR(glm::length(vn), 600.0f * 0.75f / 60.0f, 1e-2f);
    EXPECT_EQ(far.velocity(), glm::vec3(0.0f));

    // The upwards modifier lowers the centre for the direction: a sideways body goes up too.
    Rigidbody& side = Ball("Side", {10, 0, 0}, false);
    Frames(1);
    side.AddExplosionForce(100.0f, {9, 0, 0}, 0.0f, 1.0f, ForceMode::Impulse);
    Frames(1);
    EXPECT_NEAR(side.velocity().x, side.velocity().y, 1e-4f);
}

TEST_F(BodyTest, AnExplosionOffABodysMiddleSpinsItAndOneInLineOnlyPushesIt) {
    struct Case {
        glm::vec3 blast;
        bool spins;
    };
    // A bar 2 long across x: a blast behind its middle pushes it straight, one behind its end
    // acts at the near corner and turns it about y.
    const Case cases[] = {{{0, 0, -1}, false}, {{0.9f, 0, -1}, true}, {{-0.9f, 0, -1}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "blast at x " << c.blast.x);
        GameObject& go = CreateGameObject("Bar");
        go.AddComponent<BoxCollider>().size = {2, 0.5f, 0.5f};
        auto& rb = go.AddComponent<Rigidbody>();
        rb.useGravity = false;
        Frames(1);
        rb.AddExplosionForce(300.0f, c.blast, 3.0f);
        Frames(1);
        EXPECT_GT(rb.velocity().z, 0.0f);
        const glm::vec3 w = rb.angularVelocity();
        if (c.spins) {
            EXPECT_GT(std::abs(w.y), 0.5f);
            EXPECT_LT(w.y * c.blast.x, 0.0f) << "the end nearer the blast is thrown ahead";
        } else {
            EXPECT_LT(glm::length(w), 1e-4f);
        }
        Destroy(go);
        Frames(1);
    }
}

// Twist angle of `q` about `axis` (swing-twist split), in degrees.
float TwistDegrees(const glm::quat& q, const glm::vec3& axis) {
    const float proj = glm::dot(glm::vec3(q.x, q.y, q.z), axis);
    return glm::degrees(2.0f * std::atan2(proj, q.w));
}

TEST_F(BodyTest, ACharacterJointKeepsItsLimits) {
    struct Case {
        glm::vec3 torqueAxis;  // about the parent's axes
        float lo, hi;          // the allowed angle about that axis
    } cases[] = {
        {{1, 0, 0}, -20.0f, 70.0f},  // twist
        {{0, 1, 0}, -30.0f, 30.0f},  // swing 1
        {{0, 0, 1}, -10.0f, 10.0f},  // swing 2
    };
    for (const Case& c : cases) {
        for (float sign : {1.0f, -1.0f}) {
            Engine::Reset();
            GameObject& parent = CreateGameObject("Hips");
            parent.AddComponent<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
            auto& pb = parent.AddComponent<Rigidbody>();
            pb.isKinematic = true;
            GameObject& child = CreateGameObject("Spine");
            child.transform().SetPosition({0, 0.5f, 0});
            child.AddComponent<BoxCollider>().size = {0.3f, 0.3f, 0.3f};
            auto& cb = child.AddComponent<Rigidbody>();
            cb.useGravity = false;
            auto& j = child.AddComponent<CharacterJoint>();
            j.connectedBody = &pb;
            j.anchor = {0, -0.25f, 0};
            j.lowTwistLimit.limit = -20.0f;
            j.highTwistLimit.limit = 70.0f;
            j.swing1Limit.limit = 30.0f;
            j.swing2Limit.limit = 10.0f;
            Frames(1);
            ASSERT_TRUE(j.IsBuilt());
            float extreme = 0.0f;
            for (int i = 0; i < 120; ++i) {
                cb.AddTorque(c.torqueAxis * (sign * 0.5f));
                Frames(1);
                const float a = TwistDegrees(child.transform().rotation(), c.torqueAxis);
                extreme = sign > 0 ? std::max(extreme, a) : std::min(extreme, a);
            }
            const float limit = sign > 0 ? c.hi : c.lo;
            EXPECT_NEAR(extreme, limit, 3.0f) << "axis " << c.torqueAxis.x << c.torqueAxis.y
                                              << c.torqueAxis.z << " sign " << sign;
            // The anchor stays put: the child still hangs from the parent's joint point.
            const glm::vec3 anchorWorld = child.transform().TransformPoint(j.anchor);
            EXPECT_NEAR(glm::length(anchorWorld - glm::vec3(0, 0.25f, 0)), 0.0f, 0.01f);
        }
    }
}

struct Clickable : Component, PointerClickHandler {
    int clicks = 0;
    void OnPointerClick() override { ++clicks; }
};

TEST_F(BodyTest, RaysOverlapsAndClicksFindTheRightColliders) {
    GameObject& a = CreateGameObject("A");
    a.transform().SetPosition({0, 0, 5});
    a.AddComponent<BoxCollider>();
    auto& ca = a.AddComponent<Clickable>();
    GameObject& b = CreateGameObject("B");
    b.transform().SetPosition({0, 0, 10});
    b.AddComponent<SphereCollider>().isTrigger = true;
    auto& cbk = b.AddComponent<Clickable>();
    Frames(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit));
    EXPECT_EQ(hit.collider->name(), "A");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, hit)) << "beyond maxDistance";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, 100.0f, hit));

    // A is moved this frame: a click syncs first and now finds B behind it.
    a.transform().SetPosition({3, 0, 5});
    EXPECT_EQ(PhysicsClick::ClickAt(Ray({0, 0, 0}, {0, 0, 1})), b.GetComponent<Collider>());
    EXPECT_EQ(ca.clicks, 0);
    EXPECT_EQ(cbk.clicks, 1);
    EXPECT_EQ(PhysicsClick::ClickAt(Ray({0, 5, 0}, {0, 0, 1})), nullptr);

    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> n;
        for (Collider* c : cs) n.push_back(c->name());
        return n;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 7.5f}, 3.0f)), (Names{"A", "B"}));
    EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 7.5f}, 3.0f, Physics::kAllLayers, false)),
              (Names{"A"}));
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 10}, {0.2f, 0.2f, 0.2f})), (Names{"B"}));
    EXPECT_TRUE(Physics::OverlapBox({0, 3, 10}, {0.2f, 0.2f, 0.2f}).empty());
}

}  // namespace
