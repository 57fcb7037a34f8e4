/*
 * Checks how AnimationController turns its animation names into animator states and moves between
 * them. The name rules are tested on plain strings; the other tests build a figure from the real
 * content, call the controller, step the engine and read the state back from the animator. A
 * request changes the state on a later frame, so Frames or RunFor stands between a call and the
 * check of its state. Delays are bracketed by one check shortly before the expected moment and one
 * shortly after.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "template_kit/AnimationController.h"
#include "tests/support/EngineTest.h"

using namespace Zanfor;
using Anim = AnimationController::Animations;

namespace {

class AnimationControllerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
    }
    // The shipped figure with the shipped state machine.
    AnimationController& Figure() {
        // Needs the content loaded by SetUp, as the prefab is looked up by name. A call makes a
        // new instance, so a test keeps the reference it got.
        auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("Humanoid");
        engine::GameObject& go = engine::Instantiate(*prefab);
        return *go.GetComponent<AnimationController>();
    }
    static std::string State(AnimationController& c) { return c.animator->CurrentStateName(); }
};

TEST(AnimationNames, CamelHumpDropsTheLeadingWordWhereverItAppears) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Matching is case sensitive: in "abAbab" the leading word is "ab", and removing it at both
    // places leaves "Ab". A name without a lower-case word followed by a capital, such as "Chill"
    // or "x", gives an empty string.
    const Case cases[] = {{"idleChill", "Chill"},
                          {"danceHipHop", "HipHop"},
                          {"idleLookingBehind", "LookingBehind"},
                          {"defeatLegStomp", "LegStomp"},
                          // Every occurrence of the leading word goes, not only the first.
                          {"abAbab", "Ab"},
                          {"Chill", ""},
                          {"x", ""}};
    for (const Case& c : cases) EXPECT_EQ(AnimationController::CamelHump(c.in), c.out) << c.in;
    EXPECT_EQ(AnimationController::NameOf(Anim::danceMacarena), "danceMacarena");
}

TEST_F(AnimationControllerTest, ThePlayedAnimationIsNotRestartedAndAnotherFiresItsTrigger) {
    AnimationController& c = Figure();
    ASSERT_TRUE(c.HasAnimator());
    EXPECT_EQ(c.animationClips.size(), 19u) << "idle, walk, run and the sixteen";
    c.Play(Anim::idleChill, true);
    Frames(1);
    EXPECT_EQ(State(c), "Chill");
    EXPECT_TRUE(c.animator->applyRootMotion);
    RunFor(0.5f);
    // A restart would send the clip back to its beginning, and one frame later its time would lie
    // below this value, taken after half a second of play.
    const float before = c.animator->GetCurrentAnimatorStateInfo().normalizedTime;
    c.Play(Anim::idleChill, false);
    Frames(1);
    EXPECT_GT(c.animator->GetCurrentAnimatorStateInfo().normalizedTime, before) << "not restarted";
    // The repeated call passed false for root motion, so a flag that is still true shows the
    // request was dropped whole, not just its trigger.
    EXPECT_TRUE(c.animator->applyRootMotion) << "nothing changed";
    c.Play(Anim::danceHipHop, false);
    Frames(1);
    EXPECT_EQ(State(c), "HipHop");
    EXPECT_EQ(c.CurrentAnimation().first, "HipHop");
}

TEST_F(AnimationControllerTest, LocomotionSwitchesOnlyWhenTheStateDisagrees) {
    AnimationController& c = Figure();
    c.SetLocomotive(true);
    Frames(1);
    EXPECT_EQ(State(c), "Locomotive");
    EXPECT_TRUE(c.Locomotive);
    EXPECT_FALSE(c.animator->applyRootMotion);
    c.Locomotive = false;  // out of step with the state: an agreeing call must leave it so
    c.SetLocomotive(true);
    EXPECT_FALSE(c.Locomotive);
    // Put back by hand, because MovementDirection is ignored while the flag is false. Of the
    // vector, z feeds the Forward parameter, and x and z form the direction: {0.3, 0, 0.9} reads
    // back as (0.3, 0.9).
    c.Locomotive = true;
    c.MovementDirection({0.3f, 0, 0.9f});
    EXPECT_FLOAT_EQ(c.animator->GetFloat("Forward"), 0.9f);
    EXPECT_EQ(c.GetLocomotiveDirection(), glm::vec2(0.3f, 0.9f));
    Frames(1);
    EXPECT_EQ(c.animator->GetCurrentAnimatorClipInfo().size(), 5u) << "the blend's motions";
    c.Play(Anim::idleSad, false);
    // Play clears the flag at once, before the frame that changes the state. The 0.1 sent next is
    // therefore dropped and Forward keeps its 0.9.
    EXPECT_FALSE(c.Locomotive);
    c.MovementDirection({0, 0, 0.1f});
    EXPECT_FLOAT_EQ(c.animator->GetFloat("Forward"), 0.9f) << "ignored outside locomotion";
    Frames(1);
    c.SetLocomotive(false);  // already out of the state: nothing
    Frames(1);
    EXPECT_EQ(State(c), "Sad");
}

TEST_F(AnimationControllerTest, DelayedPlaysWaitInGameTime) {
    AnimationController& c = Figure();
    c.PlayWithDelay(Anim::idleYawn, 0.5f, false);
    // 0.45 s stops just short of the 0.5 s delay; the next 0.1 s brings the clock to 0.55 s, past
    // it.
    RunFor(0.45f);
    EXPECT_EQ(State(c), "Idle");
    RunFor(0.1f);
    EXPECT_EQ(State(c), "Yawn");

    // An inset beyond the clip's length (2 s) plays right after the first quarter second.
    c.PlayAfter(Anim::idleVictory, 10.0f, false);
    RunFor(0.2f);
    EXPECT_EQ(State(c), "Yawn");
    RunFor(0.1f);
    EXPECT_EQ(State(c), "Victory");

    // An inset of 0.5 s before the end of a fresh 2 s clip: at about 1.5 s.
    c.Play(Anim::idleOrc, false);
    // Lets the Orc state take over first, since the wait is measured against that clip: 2 s less
    // the 0.5 s inset is 1.5 s, which the checks at about 1.4 s and 1.6 s enclose.
    Frames(1);
    c.PlayAfter(Anim::idleSad, 0.5f, false);
    RunFor(1.4f);
    EXPECT_EQ(State(c), "Orc");
    RunFor(0.2f);
    EXPECT_EQ(State(c), "Sad");
}

TEST_F(AnimationControllerTest, ClipLengthsAreFoundByNameOrReportedMissing) {
    AnimationController& c = Figure();
    EXPECT_FLOAT_EQ(c.AnimationTime(Anim::danceMacarena), 2000.0f);
    // Idle, walk and run fill indexes 0 to 2, so index 3 is the first of the sixteen. Without its
    // clip the lookup gives 0 instead of a length in milliseconds, and the log names the animation
    // in full, not by its state.
    c.animationClips.erase(c.animationClips.begin() + 3);  // "Chill"
    EXPECT_FLOAT_EQ(c.AnimationTime(Anim::idleChill), 0.0f);
    EXPECT_TRUE(Logged("Name Mismatch: idleChill"));

    EXPECT_FALSE(c.SetAnimator(true));
    EXPECT_FALSE(c.HasAnimator());
    EXPECT_TRUE(c.SetAnimator(false));
    // Dropping the state machine must empty the clip list as well, or lengths of clips that can no
    // longer play would still be found.
    c.SetRunTimeAnimator(nullptr);
    EXPECT_TRUE(c.animationClips.empty());
    EXPECT_FALSE(c.animator->HasController());
}

}  // namespace
