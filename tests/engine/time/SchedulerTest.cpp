/*
 * Drives the scheduler through simulated frames and checks its two services: delayed calls by
 * method name, and coroutine routines that suspend on Wait, NextFrame or another routine. Test
 * components record what happened to them in plain fields, which the tests compare after Frames or
 * RunFor has moved time on. Both services are tied to a component, so the tests also destroy,
 * deactivate and stop owners while work is pending.
 */
#include "engine/time/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Keeps two kinds of entry in ticks: Count stores the current time, while Inner and Outer store
// negative markers that show the order of their steps.
struct Worker : Component {
    std::vector<float> ticks;
    int lost = 0;
    void Lose() { ++lost; }
    // Records before it waits, so the first entry needs no frame to pass, and one more wait
    // follows the last entry before the routine ends.
    Routine Count(int n, float interval) {
        for (int i = 0; i < n; ++i) {
            ticks.push_back(Time::time);
            co_await Wait(interval);
        }
    }
    Routine Inner() {
        ticks.push_back(-1);
        co_await Wait(0.1f);
        ticks.push_back(-2);
    }
    Routine Outer() {
        co_await Inner();
        ticks.push_back(-3);
        co_await NextFrame();
        ticks.push_back(-4);
    }
};

// Asks for a call with no delay from its first Update and notes the frames of both.
struct ZeroDelayCaller : Component {
    int askedOn = -1;
    int ranOn = -1;
    void Update() override {
        // Asks once only; without this guard later frames would overwrite askedOn and queue
        // further calls.
        if (askedOn >= 0) return;
        askedOn = Time::frameCount;
        engine::Invoke(this, "Answer", 0.0f);
    }
    void Answer() { ranOn = Time::frameCount; }
};

class SchedulerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Invoke finds a method by component type and name, so the names must be registered before
        // a test uses them.
        Scheduler::RegisterInvokable<Worker>("Lose", &Worker::Lose);
        Scheduler::RegisterInvokable<ZeroDelayCaller>("Answer", &ZeroDelayCaller::Answer);
    }
};

TEST_F(SchedulerTest, DelayedCallRunsOnceAfterItsDelay) {
    auto& w = CreateGameObject("W").AddComponent<Worker>();
    Invoke(&w, "Lose", 0.5f);
    EXPECT_TRUE(IsInvoking(&w, "Lose"));
    // Stops short of the 0.5 s delay; the next 0.1 s brings the total to about 0.55 s and passes
    // it.
    RunFor(0.45f);
    EXPECT_EQ(w.lost, 0);
    RunFor(0.1f);
    EXPECT_EQ(w.lost, 1);
    EXPECT_FALSE(IsInvoking(&w));
    RunFor(1.0f);
    EXPECT_EQ(w.lost, 1);
}

// Delayed calls run after Update in the same frame; one asked for there, with no delay, waits
// for the next frame rather than running before the frame's other work has seen it.
TEST_F(SchedulerTest, ZeroDelayCallFromUpdateRunsOnTheNextFrame) {
    auto& c = CreateGameObject("C").AddComponent<ZeroDelayCaller>();
    Frames(1);
    ASSERT_GE(c.askedOn, 0);
    EXPECT_EQ(c.ranOn, -1) << "ran on the frame it was asked for";
    Frames(1);
    EXPECT_EQ(c.ranOn, c.askedOn + 1);
}

TEST_F(SchedulerTest, DelayedCallIsCancelledByNameAndWithItsComponent) {
    auto& w = CreateGameObject("W").AddComponent<Worker>();
    Invoke(&w, "Lose", 0.2f);
    CancelInvoke(&w, "Lose");
    RunFor(0.5f);
    EXPECT_EQ(w.lost, 0);

    auto& gone = CreateGameObject("G").AddComponent<Worker>();
    Invoke(&gone, "Lose", 0.2f);
    // The call is still pending when its owner goes, so it must be dropped with the component.
    Destroy(gone.gameObject());
    RunFor(0.5f);  // must not touch the freed component
    EXPECT_FALSE(Scheduler::Instance().IsInvoking(w));
}

TEST_F(SchedulerTest, UnknownMethodNameIsRefusedWhereItWasAsked) {
    auto& w = CreateGameObject("W").AddComponent<Worker>();
    EXPECT_THROW(Invoke(&w, "Win", 0.1f), std::invalid_argument);
}

TEST_F(SchedulerTest, RoutineRunsToFirstWaitAtOnceThenAtIntervals) {
    auto& w = CreateGameObject("W").AddComponent<Worker>();
    Frames(1);
    StartRoutine(&w, w.Count(3, 0.1f));
    ASSERT_EQ(w.ticks.size(), 1u);
    // Three waits of 0.1 s end at about 0.3 s. The rest leaves room for waits that end on a frame
    // boundary, so the routine is over when RoutineCount is read.
    RunFor(0.35f);
    ASSERT_EQ(w.ticks.size(), 3u);
    EXPECT_NEAR(w.ticks[1] - w.ticks[0], 0.1f, 0.02f);
    EXPECT_NEAR(w.ticks[2] - w.ticks[1], 0.1f, 0.02f);
    EXPECT_EQ(Scheduler::Instance().RoutineCount(w), 0u);
}

TEST_F(SchedulerTest, RoutineEndsWithItsComponentDisableOrStop) {
    auto& a = CreateGameObject("A").AddComponent<Worker>();
    auto& b = CreateGameObject("B").AddComponent<Worker>();
    auto& c = CreateGameObject("C").AddComponent<Worker>();
    StartRoutine(&a, a.Count(100, 0.1f));
    StartRoutine(&b, b.Count(100, 0.1f));
    StartRoutine(&c, c.Count(100, 0.1f));
    Destroy(a.gameObject());
    b.gameObject().SetActive(false);
    StopAllRoutines(&c);
    // The three routines are ended in three ways: owner destroyed, object deactivated, routines
    // stopped. The entries of a are not read below because its component no longer exists.
    RunFor(0.5f);
    // The single entry is the one written at once by StartRoutine, before the routine was stopped.
    EXPECT_EQ(b.ticks.size(), 1u);
    EXPECT_EQ(c.ticks.size(), 1u);
    b.gameObject().SetActive(true);
    RunFor(0.5f);
    EXPECT_EQ(b.ticks.size(), 1u) << "a routine stopped by deactivation does not come back";
}

TEST_F(SchedulerTest, AwaitedRoutineRunsToItsEndFirst) {
    auto& w = CreateGameObject("W").AddComponent<Worker>();
    StartRoutine(&w, w.Outer());
    // Starting Outer runs straight into Inner up to its wait, so -1 is there before a frame
    // passes. The loop that follows is capped by time, so a routine that never resumes fails the
    // test instead of hanging it.
    EXPECT_EQ(w.ticks, (std::vector<float>{-1}));
    while (w.ticks.size() < 2 && Time::time < 1.0f) Frames(1);
    EXPECT_EQ(w.ticks, (std::vector<float>{-1, -2, -3})) << "the parent goes on in the same step";
    Frames(1);
    EXPECT_EQ(w.ticks, (std::vector<float>{-1, -2, -3, -4}));
}

}  // namespace
