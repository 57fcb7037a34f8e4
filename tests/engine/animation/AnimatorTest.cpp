/*
 * Steps an Animator by hand and checks the state, the reported time and the bone rotations that
 * come out. Controller builds a small state machine, with one clip each for Idle and Wave and a
 * two-clip blend for Move. Figure puts it on a root with two bones below it, and AboutX reads a
 * bone's turn back in degrees. Triggers only take effect in a later Step, so the tests use steps
 * of 0 seconds to change state without letting time pass.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// A clip that turns `bone` about x from 0 to `degrees` over `length` seconds.
AnimationClip Swing(const std::string& name, const std::string& bone, float degrees,
                    float length = 1.0f, bool loop = true) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    // One track with two keys, in Euler degrees. Between keys the angle runs evenly: a 10 degree
    // swing of 1 s stands at 5 after 0.5 s.
    c.tracks.push_back({bone, {{0.0f, {0, 0, 0}}, {length, {degrees, 0, 0}}}});
    return c;
}

std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Test";
    // Four clips but only two different bones, which is why boundBoneCount is expected to be 2.
    // Wave differs from the rest: 2 s long and not looping.
    c->clips = {Swing("Idle", "Arm", 10), Swing("Walk", "Leg", 40), Swing("Run", "Leg", 80),
                Swing("Wave", "Arm", 90, 2.0f, false)};
    // Speed starts at 1 so that Move plays at its normal rate until a test changes it.
    c->parameters = {
        {"Forward", AnimatorParameterType::Float, 0}, {"Offset", AnimatorParameterType::Float, 0},
        {"Speed", AnimatorParameterType::Float, 1},   {"Move", AnimatorParameterType::Trigger, 0},
        {"Wave", AnimatorParameterType::Trigger, 0},  {"Stop", AnimatorParameterType::Trigger, 0}};
    AnimatorState idle;
    idle.name = "Idle";
    idle.clip = "Idle";
    AnimatorState move;
    move.name = "Move";
    // Both clips have x at 0, so only y counts. With Forward at 0.75, halfway between Walk at 0.5
    // and Run at 1, each weighs 0.5.
    move.blend = {{"Walk", {0, 0.5f}}, {"Run", {0, 1}}};
    move.blendY = "Forward";
    move.speedParameter = "Speed";
    move.cycleOffsetParameter = "Offset";
    AnimatorState wave;
    wave.name = "Wave";
    wave.clip = "Wave";
    c->states = {idle, move, wave};
    // Each row reads: state to leave, trigger, state to enter. "Any" is not in the list of states;
    // it matches whichever state is current.
    c->transitions = {{"Idle", "Move", "Move"}, {"Any", "Wave", "Wave"}, {"Move", "Stop", "Idle"}};
    c->defaultState = "Idle";
    return c;
}

class AnimatorTest : public test::EngineTest {
protected:
    Animator& Figure() {
        GameObject& root = CreateGameObject("Figure");
        // Body puts the bones two levels below the Animator, while the clips name them by bare
        // name.
        GameObject& body = CreateGameObject("Body", &root.transform());
        arm = &CreateGameObject("Arm", &body.transform()).transform();
        leg = &CreateGameObject("Leg", &body.transform()).transform();
        Animator& a = root.AddComponent<Animator>();
        a.SetController(Controller());
        return a;
    }
    static float AboutX(const Transform* t) {
        const glm::quat q = t->localRotation();
        // A pure turn by t about x has x = sin(t/2) and w = cos(t/2), so twice the atan2 gives t.
        // For 90 degrees both are about 0.707, atan2 gives 45 and the result is 90. It is the
        // bone's angle only while y and z are 0.
        return glm::degrees(2.0f * std::atan2(q.x, q.w));
    }
    Transform* arm = nullptr;
    Transform* leg = nullptr;
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndClipsPoseTheBones) {
    Animator& a = Figure();
    EXPECT_EQ(a.boundBoneCount(), 2);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    a.Step(0.5f);
    EXPECT_NEAR(AboutX(arm), 5.0f, 1e-3f) << "halfway between its keys";
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);

    // A trigger whose transition starts elsewhere waits for its state.
    a.SetTrigger("Stop");
    a.Step(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    a.SetTrigger("Move");
    // Stop and Move are both set by now. Only Move can leave Idle, and Stop is not taken in the
    // same Step although Move has then been entered.
    a.Step(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Move");
    a.Step(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "the waiting Stop trigger fires in Move";

    // From any state; a clip that does not loop holds its last pose.
    a.SetTrigger("Wave");
    // Enters Wave without using up time, so the 5 s below count in full: 5 / 2 s gives a
    // normalized time of 2.5. That time runs on past 1 while the pose stays at the last key.
    a.Step(0.0f);
    a.Step(5.0f);
    EXPECT_EQ(a.CurrentStateName(), "Wave");
    EXPECT_NEAR(AboutX(arm), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, 2.5f);
    ASSERT_EQ(a.GetCurrentAnimatorClipInfo().size(), 1u);
    EXPECT_EQ(a.GetCurrentAnimatorClipInfo()[0].clip->name, "Wave");
}

TEST_F(AnimatorTest, ClipsTurnBonesFromTheirRestPose) {
    GameObject& root = CreateGameObject("Figure");
    Transform& bone = CreateGameObject("Arm", &root.transform()).transform();
    bone.SetLocalEulerAngles({0, 0, 180});  // a limb bone pointing down its limb
    Animator& a = root.AddComponent<Animator>();
    a.SetController(Controller());
    a.Step(0.5f);
    // The rest pose is on the left, so the clip turns the bone about its own, already rotated
    // axes.
    const glm::quat expected = Transform::FromEuler({0, 0, 180}) * Transform::FromEuler({5, 0, 0});
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(bone.localRotation(), expected)), 1.0f, 1e-5f);
    // Binding again (a new controller) keeps the rest pose, not the pose it was left in.
    a.SetController(Controller());
    // The new controller starts its clip again: 0.25 s of a 10 degree swing is 2.5. Had the pose
    // left behind become the rest pose, the result would be 7.5.
    a.Step(0.25f);
    const glm::quat later = Transform::FromEuler({0, 0, 180}) * Transform::FromEuler({2.5f, 0, 0});
    EXPECT_NEAR(std::abs(glm::dot(bone.localRotation(), later)), 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, WalkAndRunBlendByTheForwardParameter) {
    Animator& a = Figure();
    a.SetTrigger("Move");
    struct Case {
        float forward;
        float walkWeight;
        float legDegrees;  // at half a cycle: walk 20, run 40
    };
    // The last case worked out: Walk weighs (1 - 0.75) / 0.5 = 0.5, and the leg stands at 0.5 * 20
    // + 0.5 * 40 = 30.
    const Case cases[] = {{0.5f, 1.0f, 20.0f}, {1.0f, 0.0f, 40.0f}, {0.75f, 0.5f, 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward " << c.forward);
        a.SetFloat("Forward", c.forward);
        // Leaving Move for Idle and entering it again restarts the cycle, so the 0.5 s step ends
        // at half a cycle.
        a.SetTrigger("Stop");
        a.Step(0.0f);
        a.SetTrigger("Move");
        a.Step(0.0f);
        a.Step(0.5f);
        const auto& clips = a.GetCurrentAnimatorClipInfo();
        // A clip of weight 0 is still listed, and clips[0] is Walk, the first entry of the blend.
        ASSERT_EQ(clips.size(), 2u);
        EXPECT_NEAR(clips[0].weight, c.walkWeight, 1e-4f);
        EXPECT_NEAR(clips[0].weight + clips[1].weight, 1.0f, 1e-5f);
        EXPECT_NEAR(AboutX(leg), c.legDegrees, 0.2f);
    }
    // The speed parameter scales time, the offset starts the cycle further on.
    a.SetFloat("Speed", 2.0f);
    a.SetFloat("Offset", 0.25f);
    a.SetTrigger("Stop");
    a.Step(0.0f);
    a.SetTrigger("Move");
    a.Step(0.0f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    // 0.1 s at speed 2 over a 1 s cycle adds 0.2 to the offset of 0.25.
    a.Step(0.1f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.45f);
}

TEST_F(AnimatorTest, UnknownNamesAreReportedNotFatal) {
    Animator& a = Figure();
    a.SetTrigger("Jump");
    a.SetTrigger("Jump");
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) {
                                return l == "animation: /Figure: SetTrigger: no parameter \"Jump\"";
                            }),
              1);
    a.Step(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");

    auto broken = Controller();
    // states[0] is Idle, the default state, so the animator lands in the broken state at once.
    broken->states[0].clip = "Sleep";
    broken->transitions.push_back({"Nowhere", "Forward", "Idle"});
    // The one bad transition gives two problems: its state does not exist, and Forward is a float.
    const auto problems = broken->Problems();
    EXPECT_EQ(problems,
              (std::vector<std::string>{"states: \"Idle\" plays an unknown clip \"Sleep\"",
                                        "transitions: from an unknown state \"Nowhere\"",
                                        "transitions: \"Forward\" is not a trigger"}));
    a.SetController(broken);
    EXPECT_TRUE(Logged("animation: /Figure: Test: states: \"Idle\" plays an unknown clip"));
    a.Step(0.1f);  // a state without its clip poses nothing, and does not fail
    // Without a controller there is no current state: Step must do no harm and the name is empty.
    a.SetController(nullptr);
    a.Step(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "");
}

}  // namespace
