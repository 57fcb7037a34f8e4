/*
 * Breaks props in a running scene and checks what follows: the whole prop is hidden, its broken
 * template appears, the fragments fly outwards with smoke and a haptic pulse, gems may drop, and
 * about two seconds later the fragments freeze. Most tests start at a DestructionAdaptor, whose
 * CreateDestructObject makes the DestructObject that Broken returns; one drives a DestructObject
 * directly. The fixture supplies ground and a haptic backend that records pulses. Random rolls are
 * fixed by seeding just before the break, and faulty props are checked both through the content
 * linter and at run time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "core/LevelManager.h"
#include "economy/WorldSpaceDropManager.h"
#include "engine/app/Random.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLint.h"
#include "engine/content/ContentLoader.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticBackend.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "template_kit/props/DestructObject.h"
#include "template_kit/props/DestructionAdaptor.h"
#include "tests/support/EngineTest.h"

using namespace Zanfor;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class DestructibleTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
        // Use takes ownership of the recorder, so the fixture keeps a plain pointer just to read
        // the names back.
        haptics = &engine::Haptics::Use(std::make_unique<engine::RecordingHapticBackend>());
        auto& ground = engine::CreateGameObject("Ground");
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height the
        // crates stand at.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
    }
    std::shared_ptr<engine::Prefab> Asset(const char* name) {
        return engine::AssetDatabase::Instance().Find<engine::Prefab>(name);
    }
    DestructionAdaptor& Crate(glm::vec3 at) {
        auto& go = engine::Instantiate(*Asset("Crate"), at, glm::quat(1, 0, 0, 0));
        return *go.GetComponent<DestructionAdaptor>();
    }
    // Objects already marked for destruction can still be in the scene's list, so they are left
    // out; otherwise something removed in the same frame would count as present.
    static int Count(const char* name) {
        int n = 0;
        for (const auto& o : engine::Scene::Current().Objects())
            if (!o->IsDestroyRequested() && o->name == name) ++n;
        return n;
    }
    // Keeps the order of Parts, so index i means the same fragment in separate calls. The tests
    // rely on this when they compare speeds or positions taken at different times.
    static std::vector<engine::Rigidbody*> Fragments(const DestructObject& d) {
        std::vector<engine::Rigidbody*> out;
        for (const auto& p : d.Parts) out.push_back(p->GetComponent<engine::Rigidbody>());
        return out;
    }
    // A seed whose first draw in [0, 10) is `draw`, so the gem roll can be chosen.
    static uint32_t SeedDrawing(int draw) {
        // `draw` must be 0 to 9, as no seed yields another value and the search would not end. The
        // search itself uses up the draw, so the caller has to seed again with the result.
        for (uint32_t seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(0, 10) == draw) return seed;
        }
    }
    engine::RecordingHapticBackend* haptics = nullptr;
};

TEST_F(DestructibleTest, ABrokenPropFliesApartSmokesBuzzesAndSettlesTwoSecondsLater) {
    // Inside a level, the pieces belong to the level.
    auto& lm = engine::CreateGameObject("LevelManager").AddComponent<LevelManager>();
    auto& levelGo = engine::CreateGameObject("Level");
    auto& content = engine::CreateGameObject("Content", &levelGo.transform());
    auto& level = levelGo.AddComponent<BaseLevel>();
    // The pieces are expected under LevelParent of the manager's current level, so both links must
    // be in place before the crate breaks.
    level.LevelParent = &content.transform();
    lm.CurrentLevel = &level;

    DestructionAdaptor& crate = Crate({2, 0, 3});
    Frames(2);
    crate.CreateDestructObject();
    DestructObject* broken = crate.Broken();
    ASSERT_TRUE(broken);
    EXPECT_FALSE(crate.gameObject().activeSelf()) << "hidden";
    EXPECT_FALSE(crate.gameObject().IsDestroyRequested()) << "not destroyed";
    EXPECT_EQ(broken->transform().parent(), &content.transform());
    EXPECT_EQ(broken->transform().position(), glm::vec3(2, 0, 3));
    EXPECT_EQ(Count("SmokePuff"), 2);
    EXPECT_THAT(haptics->Names(), ElementsAre("ImpactMedium"));

    Frames(3);
    for (engine::Rigidbody* rb : Fragments(*broken)) {
        // Offset from where the crate stood. Its height is left out of the product below, so
        // falling or bouncing cannot pass for outward flight.
        const glm::vec3 out = rb->transform().position() - glm::vec3(2, 0, 3);
        EXPECT_GT(glm::dot(rb->velocity(), glm::vec3(out.x, 0, out.z)), 0.0f)
            << rb->gameObject().name << " flies away from the middle";
        EXPECT_FALSE(rb->isKinematic);
    }
    // With the three frames before it this comes to roughly 1.85 s after the break, still inside
    // the 2 s; the 0.3 s that follows leads to about 2.15 s, past the freeze.
    RunFor(1.8f);
    EXPECT_FALSE(Fragments(*broken)[0]->isKinematic) << "still loose before 2 s";
    RunFor(0.3f);
    std::vector<glm::vec3> settled;
    for (engine::Rigidbody* rb : Fragments(*broken)) {
        EXPECT_TRUE(rb->isKinematic);
        settled.push_back(rb->transform().position());
    }
    RunFor(1.0f);
    // Exact equality is meant: a kinematic body is moved by neither gravity nor contacts, so a
    // whole second must not shift it at all.
    for (size_t i = 0; i < settled.size(); ++i)
        EXPECT_EQ(Fragments(*broken)[i]->transform().position(), settled[i]) << "frozen";
}

TEST_F(DestructibleTest, EightGemsDropThreeTimesInTenOnADrawAboveSix) {
    struct Case {
        int draw;
        int gems;
    };
    // Draws run from 0 to 9 and 7, 8 and 9 win, hence three in ten. 6 and 7 sit on either side of
    // the limit, and 0 and 9 are the ends of the range.
    for (const Case c : {Case{6, 0}, Case{7, 8}, Case{9, 8}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw);
        // Starts afresh, so gems from an earlier case are not counted: the last case expects none
        // after two that drop eight.
        engine::Engine::Reset();
        engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
        auto& drops =
            engine::CreateGameObject("WorldSpaceDropManager").AddComponent<WorldSpaceDropManager>();
        drops.GemTemplate = Asset("Gem");
        DestructionAdaptor& crate = Crate({0, 0, 0});
        Frames(1);
        // Comes after the crate's first frame and right before the break, so that the gem roll
        // meets the chosen draw before anything else can use it up.
        engine::Random::InitState(SeedDrawing(c.draw));
        crate.CreateDestructObject();
        RunFor(0.5f);
        EXPECT_EQ(Count("Gem"), c.gems);
    }
}

TEST_F(DestructibleTest, AFreezeDiesWithItsPropAndEmptyListsDoNothing) {
    // Fragments kept outside the prop, so they outlive it.
    auto& loose = engine::CreateGameObject("Loose");
    // The prop stands at the origin, so a fragment at x = 0.5 must be thrown towards positive x,
    // which the velocity check below looks for.
    loose.transform().SetPosition({0.5f, 0.5f, 0});
    loose.AddComponent<engine::BoxCollider>();
    auto& rb = loose.AddComponent<engine::Rigidbody>();
    auto& propGo = engine::CreateGameObject("Prop");
    auto& prop = propGo.AddComponent<DestructObject>();
    prop.Parts = {&loose};
    prop.SmokeParticle = Asset("SmokePuff");
    Frames(1);
    prop.Destruct();
    EXPECT_EQ(Count("SmokePuff"), 0) << "no smoke positions, no smoke";
    Frames(2);
    EXPECT_GT(rb.velocity().x, 0.0f);
    RunFor(1.0f);
    // About 1 s after the blast, with the freeze still pending. The 2 s run afterwards goes well
    // beyond the moment it would have struck.
    engine::Destroy(&propGo);
    RunFor(2.0f);
    EXPECT_FALSE(rb.isKinematic) << "the freeze went with its prop";

    auto& empty = engine::CreateGameObject("Empty").AddComponent<DestructObject>();
    Frames(1);
    EXPECT_NO_THROW(empty.Destruct());
    // Runs past 2 s so that the delayed freeze, not just the blast, also meets the empty list.
    RunFor(2.1f);
    EXPECT_TRUE(log.empty() || !Logged("props:"));
}

TEST_F(DestructibleTest, TheSpaceKeyThrowsTheFragmentsAgain) {
    DestructionAdaptor& crate = Crate({0, 0, 0});
    Frames(1);
    crate.CreateDestructObject();
    DestructObject* broken = crate.Broken();
    Frames(1);
    std::vector<float> before;
    for (engine::Rigidbody* rb : Fragments(*broken)) before.push_back(glm::length(rb->velocity()));
    engine::Input::FeedKeyDown(engine::KeyCode::Space);
    Frames(1);
    float gained = 0.0f;
    // Keeps the largest gain in speed, starting from zero, so one fragment that is clearly thrown
    // again is enough and those that slow down do not matter.
    for (size_t i = 0; i < before.size(); ++i)
        gained = std::max(gained, glm::length(Fragments(*broken)[i]->velocity()) - before[i]);
    // Far more than a frame of gravity (0.16 m/s) could add.
    EXPECT_GT(gained, 0.5f);
}

TEST_F(DestructibleTest, APropWithoutAUsableBrokenTemplateIsNamedAndStaysWhole) {
    auto& go = engine::CreateGameObject("Vase");
    auto& vase = go.AddComponent<DestructionAdaptor>();
    auto& fragment = engine::CreateGameObject("Shard", &go.transform());
    auto& holder = go.AddComponent<DestructObject>();
    holder.Parts = {&fragment};
    std::vector<std::string> faults;
    // The vase is built in code; the path given here serves as the prefix of the reported faults.
    // It has two on purpose: no template, and a shard without a Rigidbody.
    engine::ContentLint::CheckObject(go, "prefabs/Vase.json", faults);
    EXPECT_THAT(faults,
                ::testing::UnorderedElementsAre(
                    "prefabs/Vase.json: /Vase: DestructionAdaptor.DestructTemplate: the prop "
                    "needs its broken template",
                    "prefabs/Vase.json: /Vase: DestructObject.Parts[0]: has no Rigidbody, so the "
                    "blast cannot throw it"));

    Frames(1);
    vase.CreateDestructObject();
    EXPECT_TRUE(go.activeSelf());
    EXPECT_TRUE(Logged("props: /Vase has no broken template; it stays whole"));
    // A prefab that exists but lacks a DestructObject takes a different path from a missing one:
    // the fault shows once the template is looked into, and the prop must still stay active.
    vase.DestructTemplate = Asset("SmokePuff");
    vase.CreateDestructObject();
    EXPECT_TRUE(go.activeSelf());
    EXPECT_TRUE(Logged("the broken template \"SmokePuff\" of /Vase has no DestructObject"));
    EXPECT_EQ(Count("SmokePuff"), 0) << "the wrong template is not left behind";
}

}  // namespace
