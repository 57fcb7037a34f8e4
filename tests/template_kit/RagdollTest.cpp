/*
 * Checks building a physics ragdoll on a humanoid prefab, refusing a rig that lacks a bone, and
 * switching from animation to physics when hit. Build has to succeed before the per-bone bodies
 * and colliders can be read; the bones stay under animation until Activate, after which Hit pushes
 * them. The name, transform, body and collider lists are parallel, so one index means the same
 * bone in each.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "template_kit/AnimationController.h"
#include "template_kit/Ragdoll.h"
#include "tests/support/EngineTest.h"

using namespace Zanfor;

namespace {

class RagdollTest : public test::EngineTest {
protected:
    // Content is loaded first because the figure comes from the asset database. The ground box is
    // 1 high and centred at -0.5, which puts its top at y 0.
    void SetUp() override {
        EngineTest::SetUp();
        engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
        auto& ground = engine::CreateGameObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
    }
    Ragdoll& Figure() {
        auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("Humanoid");
        return *engine::Instantiate(*prefab).GetComponent<Ragdoll>();
    }
    // Finds the index by short bone name and uses it on the body list, so it is useful only after
    // Build. An unknown name throws, which fails the test instead of returning a wrong bone.
    static engine::Rigidbody& Body(Ragdoll& r, const char* bone) {
        for (int i = 0; i < Ragdoll::kBoneCount; ++i)
            if (r.bone_names[static_cast<size_t>(i)] == bone) return *r.bone_Rbs[i].Get();
        throw std::logic_error(bone);
    }
};

TEST_F(RagdollTest, BuildGivesElevenBonesTheirShapesMassesAndJoints) {
    Ragdoll& r = Figure();
    EXPECT_FALSE(r.HasRagdoll());
    ASSERT_TRUE(r.Build());
    EXPECT_TRUE(r.HasRagdoll());
    // A null parent marks the root of the ragdoll, which must have no joint. The other bones name
    // the bone their joint connects to.
    struct Case {
        const char* bone;
        float mass;
        const char* parent;
        glm::vec3 axis, swingAxis;
        float low, high, swing1;
    };
    const glm::vec3 right{1, 0, 0}, left{-1, 0, 0}, forward{0, 0, 1}, back{0, 0, -1};
    // Both legs share the same axes, while the arms are mirrored: the left arm swings about right,
    // the right arm about left. Knees and elbows have a one-sided twist range and zero swing, so
    // they bend one way only.
    const Case cases[] = {
        {"Hips", 3.9f, nullptr, {}, {}, 0, 0, 0},
        {"Spine", 3.9f, "Hips", right, forward, -20, 20, 10},
        {"Head", 1.56f, "Spine", right, forward, -40, 25, 25},
        {"LeftUpLeg", 2.35f, "Hips", left, forward, -20, 70, 30},
        {"LeftLeg", 2.35f, "LeftUpLeg", left, forward, -80, 0, 0},
        {"RightUpLeg", 2.35f, "Hips", left, forward, -20, 70, 30},
        {"RightLeg", 2.35f, "RightUpLeg", left, forward, -80, 0, 0},
        {"LeftArm", 1.56f, "Spine", back, right, -70, 10, 50},
        {"LeftForeArm", 1.56f, "LeftArm", right, back, -90, 0, 0},
        {"RightArm", 1.56f, "Spine", back, left, -70, 10, 50},
        {"RightForeArm", 1.56f, "RightArm", left, back, -90, 0, 0},
    };
    // Two bones of 3.9, five of 1.56 and four of 2.35 make 7.8 + 7.8 + 9.4 = 25.
    float total = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bone);
        engine::Rigidbody& rb = Body(r, c.bone);
        // The bone list holds short names; the scene objects carry the rig's prefix in front of
        // them.
        EXPECT_EQ(rb.gameObject().name, std::string("mixamorig:") + c.bone);
        EXPECT_NEAR(rb.mass, c.mass, 1e-4f);
        EXPECT_FLOAT_EQ(rb.drag, 0.0f);
        EXPECT_FLOAT_EQ(rb.angularDrag, 0.05f);
        total += rb.mass;
        const auto* joint = rb.gameObject().GetComponent<engine::CharacterJoint>();
        if (!c.parent) {
            EXPECT_EQ(joint, nullptr);
            continue;
        }
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->connectedBody.Get(), &Body(r, c.parent));
        EXPECT_EQ(joint->axis, c.axis);
        EXPECT_EQ(joint->swingAxis, c.swingAxis);
        EXPECT_FLOAT_EQ(joint->lowTwistLimit.limit, c.low);
        EXPECT_FLOAT_EQ(joint->highTwistLimit.limit, c.high);
        EXPECT_FLOAT_EQ(joint->swing1Limit.limit, c.swing1);
        EXPECT_FALSE(joint->enablePreprocessing);
    }
    EXPECT_NEAR(total, 25.0f, 1e-3f);
    // Index 2 is the head, which gets a sphere, and index 4 a lower leg, which gets a capsule. The
    // casts fail if the shape is another one.
    const auto* head = dynamic_cast<engine::SphereCollider*>(r.bone_Cls[2].Get());
    ASSERT_NE(head, nullptr);
    EXPECT_FLOAT_EQ(head->radius, 0.123f);
    const auto* shin = dynamic_cast<engine::CapsuleCollider*>(r.bone_Cls[4].Get());
    ASSERT_NE(shin, nullptr);
    EXPECT_FLOAT_EQ(shin->height, 0.52f);
    // The casual build resizes the existing colliders: the pointer taken before the call reads the
    // new height, 0.218 instead of 0.52.
    r.BuildCasual();
    EXPECT_FLOAT_EQ(shin->height, 0.218f);
    EXPECT_FLOAT_EQ(r.bone_Cls[9]->center.y, 0.0521f);

    r.Clear();
    EXPECT_FALSE(r.HasRagdoll());
    std::vector<engine::Rigidbody*> remaining;
    // Searching the whole figure catches a body left behind on any bone, even when HasRagdoll
    // already says false.
    r.gameObject().GetComponentsInChildren<engine::Rigidbody>(remaining, true);
    EXPECT_TRUE(remaining.empty());
}

TEST_F(RagdollTest, ARigMissingABoneIsNamedAndGetsNothing) {
    Ragdoll& r = Figure();
    engine::GameObject* forearm = engine::Scene::Current().Find("mixamorig:RightForeArm");
    ASSERT_TRUE(forearm);
    // Renaming one bone breaks its lookup while the other ten can still be found.
    forearm->name = "Elbow";
    EXPECT_FALSE(r.Build());
    EXPECT_TRUE(
        Logged("ragdoll: /Humanoid has no bone \"mixamorig:RightForeArm\"; no ragdoll is built"));
    // A failed build must leave no half-made ragdoll, so not even the bones that were found may
    // keep a body.
    std::vector<engine::Rigidbody*> bodies;
    r.gameObject().GetComponentsInChildren<engine::Rigidbody>(bodies, true);
    EXPECT_TRUE(bodies.empty());
    EXPECT_FALSE(r.HasRagdoll());
}

TEST_F(RagdollTest, AnimatedUntilActivatedThenKnockedAwayFromTheHit) {
    Ragdoll& r = Figure();
    ASSERT_TRUE(r.Build());
    r.Toggle();
    r.Toggle();  // applies isActive, twice the same
    for (int i = 0; i < Ragdoll::kBoneCount; ++i) {
        // While inactive, the bodies do not react to forces and the colliders are off, so the
        // animation alone poses the figure.
        EXPECT_TRUE(r.bone_Rbs[i]->isKinematic);
        EXPECT_FALSE(r.bone_Cls[i]->enabled());
    }
    Frames(30);
    const glm::vec3 standing = r.bone_Transforms[0]->position();
    EXPECT_NEAR(standing.y, 1.03f, 0.05f) << "held up by the animation";

    // The two lists come back together: bone indices from nearest to farthest, and directions of
    // unit length.
    const auto [order, directions] = r.ClosestBones(standing + glm::vec3(0, 0.08f, 1));
    ASSERT_EQ(order.size(), 11u);
    EXPECT_EQ(order.front(), 1) << "the spine is nearest a point in front of its joint";
    EXPECT_NEAR(glm::length(directions.front()), 1.0f, 1e-5f);

    r.Activate();
    EXPECT_TRUE(r.isActive);
    // The hit point lies 1 unit in front on z, so the push has to go towards negative z. Activate
    // comes first, since the bodies are kinematic until then.
    r.Hit(standing + glm::vec3(0, 0.4f, 1), 1500.0f, false);
    Frames(1);
    // An animator or controller still in place would go on posing the bones against the physics.
    EXPECT_EQ(r.gameObject().GetComponent<engine::Animator>(), nullptr);
    EXPECT_EQ(r.gameObject().GetComponent<AnimationController>(), nullptr);
    RunFor(2.0f);
    const glm::vec3 lying = r.bone_Transforms[0]->position();
    // The hips start about 1.03 up; after two seconds they must have dropped below 0.5 and moved
    // back by more than 0.3.
    EXPECT_LT(lying.z, standing.z - 0.3f) << "pushed back, away from the hit";
    EXPECT_LT(lying.y, 0.5f) << "on the ground";

    // A second activation must get by without an animator: it logs that and carries on.
    r.Activate();  // nothing left to remove
    EXPECT_TRUE(Logged("Couldnt Find Animator"));
}

}  // namespace
