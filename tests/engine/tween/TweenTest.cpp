/*
 * Checks tweens by stepping frames of a fixed length and comparing the animated values with
 * numbers worked out by hand. Most tests use quarter-second steps, which binary floats hold
 * exactly, so many comparisons can be exact. They go from easing curves, loops and delays on a
 * single value, through ways of ending a tween and helpers that move transforms, to sequences. The
 * last tests look at the record pool behind the handles: handles may outlive their tweens, and
 * records must come back for reuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweening.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// A power of two, so 64 of these frames add up to exactly one second.
constexpr float kDt = 1.0f / 64.0f;

class TweenTest : public test::EngineTest {
protected:
    // Quarter-second frames keep the arithmetic exact.
    void Step(int n = 1) { Frames(n, 0.25f); }
    // Both lambdas hold v by reference, so the variable must outlive the tween's last step. The
    // getter lets the tween pick up its start value when it begins.
    Tween Value(float& v, float to, float d) {
        return tween::To([&v] { return v; }, [&v](float x) { v = x; }, to, d);
    }
};

TEST_F(TweenTest, EasesHitKnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Values come from the curves' formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InCirc at 0.6
    // is 1 - sqrt(1 - 0.36) = 0.2, and InExpo at 0.5 is 2^-5 = 0.03125. The Back curves leave the
    // 0 to 1 range on purpose: OutBack overshoots to 1.0877 and InBack mirrors it below zero.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    // Walks the enum by number from Unset to InOutBounce, so an ease must lie between those two to
    // be covered. The ends are compared exactly: a curve that only came near 1 would leave a tween
    // just off its target.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
    // A tween told no ease uses OutQuad.
    float v = 0;
    Value(v, 1.0f, 1.0f);
    // Two quarter-second steps are half of the duration, where OutQuad gives 0.75 and a linear
    // ease would give 0.5.
    Step(2);
    EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(TweenTest, LoopTypesShapeEachLoop) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // sampled every half loop, after the last step
    };
    // The second, fourth and sixth samples fall on loop ends. Restart already shows the next
    // loop's start there, so it reads 0 until the final loop leaves it at 1. Yoyo runs its second
    // loop backwards and, with three loops, finishes forwards at 1. Incremental begins each loop
    // where the last one ended and reaches 3.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
        {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
        {LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float v = 0;
        int completed = 0;
        Tween t = Value(v, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] {
            ++completed;
        });
        std::vector<float> seen;
        // Six samples, two quarter-second steps apart, span the three one-second loops.
        for (int i = 0; i < 6; ++i) {
            Step(2);
            seen.push_back(v);
        }
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
    }
    // Endless loops never complete.
    float v = 0;
    bool completed = false;
    Tween forever =
        Value(v, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // Ten seconds, or twenty loops of half a second.
    Step(40);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    float v = 0;
    std::vector<float> starts;
    Tween t = Value(v, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        starts.push_back(Time::time);
    });
    Step();
    v = 6.0f;  // changed during the delay: the tween starts from here
    Step();
    EXPECT_TRUE(starts.empty() || starts[0] == 0.5f);
    Step(2);
    EXPECT_EQ(starts, std::vector<float>{0.5f});
    // Half a second of the one-second run has passed since the delay ended: 6 + (10 - 6) * 0.5 =
    // 8. A start value read at creation would give 5.
    EXPECT_FLOAT_EQ(v, 8.0f);
    EXPECT_TRUE(t.IsPlaying());
    Step(2);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillStopsWithoutCallbacksAndCompleteJumpsToTheEnd) {
    float a = 0, b = 0;
    int aDone = 0, bDone = 0, bUpdates = 0;
    Tween ta = Value(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
    Tween tb =
        Value(b, 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { ++bUpdates; }).OnComplete([&] {
            ++bDone;
        });
    Step();
    ta.Kill();
    tb.Complete();
    // One step of 0.25 s had run before the kill, and the value stays where that step left it.
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    // One update from the step and one from Complete, which writes the end value and reports it
    // before it completes.
    EXPECT_EQ(bUpdates, 2);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    // Two seconds are past both durations, so a tween still running would show by now.
    Step(8);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(aDone + bDone, 1);
    // Calls on ended handles do nothing; a tween may kill itself from its own callback.
    ta.Kill();
    tb.Complete();
    float c = 0;
    int cDone = 0;
    // Declared before it is assigned so that the callback can capture the variable by reference;
    // by the time the callback runs, it holds the handle of the tween that is running it.
    Tween tc;
    tc = Value(c, 1.0f, 1.0f).OnUpdate([&] { tc.Kill(); }).OnComplete([&] { ++cDone; });
    Step(8);
    EXPECT_EQ(cDone, 0);
    EXPECT_EQ(bDone, 1);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    GameObject& a = CreateGameObject("A");
    GameObject& b = CreateGameObject("B");
    float v = 0;
    bool anyCompleted = false;
    tween::MoveX(a.transform(), 5.0f, 1.0f).OnComplete([&] { anyCompleted = true; });
    tween::Scale(a.transform(), 2.0f, 1.0f);
    Tween onB = tween::MoveY(b.transform(), 5.0f, 1.0f);
    // A plain value has no target of its own. The address given here serves as the key that Kill
    // looks for.
    Tween free = Value(v, 1.0f, 1.0f).SetTarget(&v);
    Step();
    // The count covers the move and the scale, both keyed by the address of A's transform.
    EXPECT_EQ(tween::Kill(&a.transform()), 2);
    EXPECT_FALSE(tween::IsTweening(&a.transform()));
    EXPECT_TRUE(onB.IsActive());
    EXPECT_EQ(tween::Kill(&v), 1);
    EXPECT_FALSE(free.IsActive());
    const float x = a.transform().position().x;
    // Nine steps in total, 2.25 s, are enough for B's untouched tween to reach its end while A
    // stays put.
    Step(8);
    EXPECT_FLOAT_EQ(a.transform().position().x, x);
    EXPECT_FALSE(anyCompleted);
    EXPECT_FLOAT_EQ(b.transform().position().y, 5.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
    GameObject& go = CreateGameObject("Gone");
    int calls = 0;
    Tween t = tween::MoveX(go.transform(), 5.0f, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] {
        ++calls;
    });
    Step();
    Destroy(go);
    Step();  // the object lives to the end of this frame
    // Counted after the frame in which the object goes away, so a call in a later frame would
    // raise the number.
    const int before = calls;
    Step(8);  // must not touch the freed transform
    EXPECT_EQ(calls, before);
    EXPECT_EQ(before, 2);  // updates only: no completion
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ZeroDurationTweensApplyAndChainWithinOneStep) {
    GameObject& go = CreateGameObject("Marker");
    Transform& t = go.transform();
    std::vector<std::string> order;
    // The second tween is created inside the first one's completion callback, while the tween step
    // is still under way. Having no duration, it must run and complete in that same step, which is
    // why both names are there after one frame.
    tween::Scale(t, 0.0f, 0.0f).OnComplete([&] {
        order.push_back("scaled");
        tween::MoveY(t, 3.0f, 0.0f).OnComplete([&] {
            order.push_back("moved");
            tween::LocalMoveZ(t, -30.0f, 0.5f);  // a timed tween from a callback starts next frame
        });
    });
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));  // applied at the tween step, not at creation
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"scaled", "moved"}));
    EXPECT_EQ(t.localScale(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(t.position().y, 3.0f);
    // The half-second move was created in this frame but has not advanced yet; the next frame
    // shows it going negative.
    EXPECT_FLOAT_EQ(t.position().z, 0.0f);
    Frames(1);
    EXPECT_LT(t.position().z, 0.0f);

    // With a delay, or endless loops, a zero-length tween still waits and still completes.
    bool late = false, looped = false;
    tween::Scale(t, 2.0f, 0.0f).SetDelay(0.5f).OnComplete([&] { late = true; });
    // Endless loops of zero length would never move time forward, so such a tween completes once
    // after its delay instead of looping.
    tween::Scale(t, 3.0f, 0.0f).SetLoops(-1).SetDelay(0.75f).OnComplete([&] { looped = true; });
    // Steps end at 0.25, 0.5 and 0.75 s: the first tween is due on the second step, the other on
    // the third.
    Step();
    EXPECT_FALSE(late);
    Step();
    EXPECT_TRUE(late);
    Step();
    EXPECT_TRUE(looped);
    // The tween that scales to 2 finished a step earlier, so the later one has the last word.
    EXPECT_EQ(t.localScale(), glm::vec3(3.0f));
}

TEST_F(TweenTest, JumpLandsOnThePointWithItsApexAtTheHeight) {
    GameObject& go = CreateGameObject("Piece");
    go.transform().SetPosition({0, 1, 0});
    bool landed = false;
    tween::Jump(go.transform(), {4, 1, -2}, 2.0f, 1, 1.0f).OnComplete([&] { landed = true; });
    float apex = 0;
    for (int i = 0; i < 64; ++i) {
        Frames(1, kDt);
        const glm::vec3 p = go.transform().position();
        apex = std::max(apex, p.y);
        // The 32nd frame, at half of the duration: x is 4 * 0.5 = 2, and y is the base height 1
        // plus the jump height 2. The height is measured from the start and not from zero.
        if (i == 31) {
            EXPECT_NEAR(p.x, 2.0f, 1e-4f);  // across linearly
            EXPECT_NEAR(p.y, 3.0f, 1e-4f);
        }
    }
    EXPECT_TRUE(landed);
    EXPECT_NEAR(apex, 3.0f, 1e-4f);
    // Exact, unlike the checks on the way: the landing must be the given point itself and not the
    // sum of many small moves.
    EXPECT_EQ(go.transform().position(), glm::vec3(4, 1, -2));

    // Two jumps come down in between.
    go.transform().SetPosition({0, 0, 0});
    // Start and end are the same, so the height comes from the jumps alone. Each takes half a
    // second: the top is at 0.25 s, the ground at 0.5 s, and the second top at 0.75 s, which is
    // what the blocks of 16 frames sample.
    tween::Jump(go.transform(), {0, 0, 0}, 1.0f, 2, 1.0f);
    Frames(16, kDt);
    EXPECT_NEAR(go.transform().position().y, 1.0f, 1e-4f);
    Frames(16, kDt);
    EXPECT_NEAR(go.transform().position().y, 0.0f, 1e-4f);
    Frames(16, kDt);
    EXPECT_NEAR(go.transform().position().y, 1.0f, 1e-4f);
}

TEST_F(TweenTest, PunchSwingsBothWaysAndReturnsToItsStart) {
    GameObject& go = CreateGameObject("Badge");
    go.transform().SetLocalScale(glm::vec3(1.0f));
    tween::PunchScale(go.transform(), {0.5f, 0.5f, 0.5f}, 0.5f, 10, 1.0f);
    float hi = 1, lo = 1;
    // 32 frames of 1/64 s make up the whole half second of the punch.
    for (int i = 0; i < 32; ++i) {
        Frames(1, kDt);
        hi = std::max(hi, go.transform().localScale().x);
        lo = std::min(lo, go.transform().localScale().x);
    }
    // The first swing reaches the full punch, 1 + 0.5. The tolerance allows for frames that fall
    // beside the very top.
    EXPECT_NEAR(hi, 1.5f, 0.02f);
    EXPECT_LT(lo, 0.7f);  // elasticity 1: swings back past the start
    // Exact, so repeated punches cannot leave an object slightly larger or smaller.
    EXPECT_EQ(go.transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(tween::IsTweening(&go.transform()));
}

TEST_F(TweenTest, FullTurnRotationPassesThreeSixtyWhileShortestTurnStays) {
    GameObject& blade = CreateGameObject("Blade");
    GameObject& axe = CreateGameObject("Axe");
    // FastBeyond360 turns through the angle as given, while the default mode takes the shortest
    // way to the final orientation. 360 degrees is the same orientation as 0, so the blade spins
    // and the axe has nothing to do.
    tween::LocalRotate(blade.transform(), {360, 0, 0}, 1.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    tween::LocalRotate(axe.transform(), {360, 0, 0}, 1.0f).SetEase(Ease::Linear);
    auto forwardOf = [](GameObject& g) { return g.transform().forward(); };
    Step();
    EXPECT_NEAR(forwardOf(blade).y, -1.0f, 1e-5f);  // a quarter turn about x
    Step();
    // Half a turn: forward now points the opposite way from where it began.
    EXPECT_NEAR(forwardOf(blade).z, -1.0f, 1e-5f);
    EXPECT_NEAR(forwardOf(axe).z, 1.0f, 1e-5f);  // 360 is where it already is
    Step(3);                                     // into the second turn
    // Five steps are 1.25 s, a quarter into the second loop, so the direction matches the first
    // check.
    EXPECT_NEAR(forwardOf(blade).y, -1.0f, 1e-5f);
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallbacks) {
    std::vector<std::pair<std::string, float>> events;
    auto log = [&](const char* what) { events.push_back({what, Time::time}); };
    float a = 0, b = 0, c = 0, d = 0;
    Sequence s = tween::NewSequence();
    // On the sequence's own clock, a runs from 0 to 1 and b joins it from 0 to 0.5. c follows from
    // 1 to 2, and d is inserted from 0.25 to 0.5 without moving the end. The interval takes the
    // total to 2.5, where the callback and the completion fall.
    s.Append(Value(a, 1, 1.0f).OnStart([&] { log("a"); }))
        .Join(Value(b, 1, 0.5f).OnStart([&] { log("b"); }).OnComplete([&] { log("b done"); }))
        .Append(Value(c, 1, 1.0f).SetEase(Ease::Linear).OnStart([&] { log("c"); }))
        .Insert(0.25f, Value(d, 1, 0.25f).OnStart([&] { log("d"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log("callback"); })
        .OnComplete([&] { log("done"); });
    EXPECT_FLOAT_EQ(s.TotalDuration(), 2.5f);
    Frames(1, 0.25f);  // a step at t = 0.25 covers the first quarter second
    Step(4);
    // 1.25 s have passed, a quarter of a second into c.
    EXPECT_FLOAT_EQ(c, 0.25f);
    Step(5);
    // The times are those of the frame in which an event was reported. The first step covers 0 to
    // 0.25, so a, b and d are all logged at 0.25. The quarter-second times are exact, so the
    // floats can be compared with ==.
    const std::vector<std::pair<std::string, float>> expected = {
        {"a", 0.25f}, {"b", 0.25f},       {"d", 0.25f},  {"b done", 0.5f},
        {"c", 1.0f},  {"callback", 2.5f}, {"done", 2.5f}};
    EXPECT_EQ(events, expected);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, LoopingSequenceRewindsAndKillEndsItsTweens) {
    GameObject& go = CreateGameObject("Pop");
    Transform& t = go.transform();
    int passes = 0;
    Sequence s = tween::NewSequence();
    s.Append(tween::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(tween::Scale(t, 1.5f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++passes; })
        .SetLoops(-1);
    Step(3);
    // At 0.75 s the first scale has reached 2 and the second is halfway from there to 1.5. The
    // second tween therefore starts from what the first one left, not from the scale at the time
    // it was appended.
    EXPECT_FLOAT_EQ(t.localScale().x, 1.75f);
    Step();  // the pass ends and the next one restarts from where the first one started
    EXPECT_EQ(passes, 1);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
    Step();
    // A quarter of a second into the second pass, halfway from 1 to 2, just as in the first pass.
    EXPECT_FLOAT_EQ(t.localScale().x, 1.5f);
    s.Kill();
    Step(8);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.5f);
    EXPECT_EQ(passes, 1);
    // Killing the sequence must end the tweens inside it too, or they would still count for the
    // transform.
    EXPECT_FALSE(tween::IsTweening(&t));
}

TEST_F(TweenTest, PooledRecordsAreReusedAndStaleHandlesStayInactive) {
    tween::SetCapacity(500, 20);
    const int pooled = Tweens::PooledCount();
    // The pool has to hold at least the two capacities together, 500 + 20.
    EXPECT_GE(pooled, 520);
    float v = 0;
    Tween first = Value(v, 1.0f, 0.25f);
    Step();
    EXPECT_FALSE(first.IsActive());
    for (int frame = 0; frame < 50; ++frame) {
        // 400 tweens fit in the pool, and they finish within the step that follows. Over 50 frames
        // that makes 20000 tweens, so the pool would have to grow if their records were not
        // reused.
        for (int i = 0; i < 400; ++i) Value(v, 1.0f, 0.25f);
        Step();
    }
    EXPECT_EQ(Tweens::PooledCount(), pooled);
    EXPECT_FALSE(first.IsActive());  // its record was reused by later tweens
    first.Kill();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The running list is tidied only after something left it: every way of leaving between
// steps (or from a callback inside one) must still take the tween out at the next step and
// give its record back, and leave every other tween running.
TEST_F(TweenTest, EveryWayOfEndingLeavesTheRestRunningAndGivesTheRecordBack) {
    tween::SetCapacity(500, 20);
    struct Case {
        const char* how;
        std::function<void(std::vector<Tween>&)> end;  // ends all[1]
    };
    // all[1] is the tween to be ended, and all[0] is the bystander whose progress the test
    // watches.
    const std::vector<Case> cases = {
        {"killed between steps", [](std::vector<Tween>& all) { all[1].Kill(); }},
        {"completed between steps", [](std::vector<Tween>& all) { all[1].Complete(); }},
        {"killed by another's callback in the step",
         [](std::vector<Tween>& all) {
             // The handle is copied into the callback, which runs in a later step. The copy still
             // names the same tween, and the lambda is mutable because Kill is called on its own
             // copy.
             Tween victim = all[1];
             all[0].OnUpdate([victim]() mutable { victim.Kill(); });
         }},
    };
    float v = 0, other = 0;
    for (const Case& c : cases) {
        // Ten seconds outlast the four-second tweens of the previous case, so each case starts
        // with an empty running list.
        Step(40);  // what the last case left has run out
        ASSERT_EQ(Tweens::ActiveCount(), 0) << c.how;
        v = other = 0;
        // Every record of the pool running: the next tween needs one given back.
        const int pooled = Tweens::PooledCount();
        // The first tween writes to its own variable; the others share v, whose value is not
        // checked. This way, progress in other can only come from all[0].
        std::vector<Tween> all;
        all.push_back(Value(other, 10.0f, 4.0f));
        while (static_cast<int>(all.size()) < pooled) all.push_back(Value(v, 10.0f, 4.0f));
        Step();
        c.end(all);
        const float before = other;
        Step();
        EXPECT_FALSE(all[1].IsActive()) << c.how;
        EXPECT_GT(other, before) << c.how;
        // Exactly one tween has left the list: neither the ended one lingering nor a neighbour
        // lost with it.
        EXPECT_EQ(Tweens::ActiveCount(), pooled - 1) << c.how;
        // The other records are still in use, so this tween fits only into the one just given
        // back; otherwise the pool count would grow.
        Value(v, 1.0f, 0.25f);
        EXPECT_EQ(Tweens::PooledCount(), pooled) << c.how << ": its record did not come back";
    }
    // Joining a sequence takes a tween off the running list; it runs on in the sequence.
    Step(40);
    float joined = 0;
    Tween t = Value(joined, 10.0f, 1.0f);
    Step();
    // A quarter of the way in, the default ease has it at 10 * (1 - 0.75 * 0.75) = 4.375.
    const float before = joined;
    tween::NewSequence().Append(t);
    Step(2);  // the sequence's clock starts the tween over: a quarter second in, then half
    EXPECT_GT(joined, before);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the sequence
    Step(8);
    EXPECT_FLOAT_EQ(joined, 10.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A follow re-aimed every frame must move exactly as one killed and created anew, also when
// another tween on the same object comes later in the running order, under a turned, scaled
// parent where writing a world position goes through the parent's inverse.
TEST_F(TweenTest, RestartedFollowMovesAsAKilledAndRecreatedOne) {
    // Makes one parent and child with fixed values, so two calls give separate but identical
    // set-ups, and returns the child's transform.
    auto build = [](const char* name) -> Transform& {
        GameObject& parent = CreateGameObject(std::string(name) + "Parent");
        parent.transform().SetLocalEulerAngles({0, 33, 0});
        parent.transform().SetLocalScale({1.5f, 0.75f, 1.25f});
        GameObject& go = CreateGameObject(name, &parent.transform());
        go.transform().SetLocalPosition({0.3f, 0.1f, 2.0f});
        return go.transform();
    };
    Transform& restarted = build("R");
    Transform& recreated = build("K");
    Tween r, k;
    for (int frame = 0; frame < 40; ++frame) {
        // The target moves with the frame number, so the 0.1 s follow is re-aimed well before it
        // could arrive.
        const float x = std::sin(static_cast<float>(frame) * 0.37f) * 3.0f;
        // r is an empty handle on the first frame, so the call must also be able to start a tween
        // where there is none to restart. Its result has to be kept, since the tween may have been
        // replaced.
        r = tween::RestartMoveX(r, restarted, x, 0.1f);
        k.Kill();
        k = tween::MoveX(recreated, x, 0.1f);
        // From the next frame on, the recreated follow is newer than this tween, while the
        // restarted one was first started before it. The positions must still agree, whichever was
        // created first.
        if (frame == 5) {
            tween::LocalMoveY(restarted, 1.0f, 0.5f);
            tween::LocalMoveY(recreated, 1.0f, 0.5f);
        }
        Frames(1, kDt);
        const glm::vec3 a = restarted.localPosition(), b = recreated.localPosition();
        // Compared with == and no tolerance: a different order of writes could show as no more
        // than a rounding difference.
        ASSERT_EQ(a.x, b.x) << "frame " << frame;
        ASSERT_EQ(a.y, b.y) << "frame " << frame;
        ASSERT_EQ(a.z, b.z) << "frame " << frame;
    }
    // The half-second LocalMoveY tweens take 32 frames from frame 5 and are over before frame 40,
    // which leaves the two follows.
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    EXPECT_EQ(tween::Kill(restarted), 1);
    EXPECT_FALSE(r.IsActive());
}

// A tween with settings a fresh MoveX would not have is killed, callbacks unrun, and replaced.
TEST_F(TweenTest, RestartReplacesTweensItCannotReuse) {
    struct Case {
        const char* what;
        std::function<Tween(Transform&, bool&)> make;
    };
    // Each case makes an old tween that differs in one way from what RestartMoveX would start for
    // this transform: a callback, an ease, the axis or the object.
    const std::vector<Case> cases = {
        {"with an on-complete",
         [](Transform& t, bool& ran) {
             return tween::MoveX(t, 1.0f, 1.0f).OnComplete([&ran] { ran = true; });
         }},
        {"with an ease",
         [](Transform& t, bool&) { return tween::MoveX(t, 1.0f, 1.0f).SetEase(Ease::InQuad); }},
        {"of another axis", [](Transform& t, bool&) { return tween::MoveY(t, 1.0f, 1.0f); }},
        {"on another object",
         [](Transform&, bool&) {
             return tween::MoveX(CreateGameObject("Other").transform(), 1.0f, 1.0f);
         }},
    };
    for (const Case& c : cases) {
        Transform& t = CreateGameObject(c.what).transform();
        bool ran = false;
        Tween old = c.make(t, ran);
        Step();
        // The old handle is passed even where its tween belongs to another object; it must be
        // ended there as well, not just left behind.
        Tween fresh = tween::RestartMoveX(old, t, 4.0f, 0.5f);
        EXPECT_FALSE(old.IsActive()) << c.what;
        EXPECT_TRUE(fresh.IsActive()) << c.what;
        // Two steps are the whole half second of the new tween, so x must have arrived at 4.
        Step(2);
        EXPECT_FLOAT_EQ(t.position().x, 4.0f) << c.what;
        EXPECT_FALSE(ran) << c.what;
        // ran and the transform are local to this pass, and a callback may hold ran by reference,
        // so no tween is carried into the next case.
        tween::KillAll();
    }
}

}  // namespace
