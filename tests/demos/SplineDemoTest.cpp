/*
 * Plays the spline trigger demo to its end, then checks the enter and exit counts from both the
 * runner's side and each gate's, and that the road's mesh and collider agree.
 */
#include <gtest/gtest.h>

#include "demos/SplineDemo.h"
#include "engine/physics/MeshCollider.h"
#include "engine/spline/SplineMesh.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class SplineDemoTest : public test::EngineTest {};

TEST_F(SplineDemoTest, TheRunnerPassesEveryGateOnceOnItsWayToTheEnd) {
    SplineTriggerDemo demo = BuildSplineTriggerDemo();
    ASSERT_TRUE(demo.runner);
    bool ended = false;
    demo.runner->onEndReached.Add([&] { ended = true; });
    // At most 1200 frames, so a runner that never arrives fails the assert below instead of
    // looping forever.
    for (int i = 0; i < 60 * 20 && !ended; ++i) Frames(1);
    ASSERT_TRUE(ended);
    // Trigger events that come just after the end still get counted.
    Frames(5);

    const auto* runner = demo.runner->GetComponent<TriggerCounter>();
    EXPECT_EQ(runner->enters, 3);
    EXPECT_EQ(runner->exits, 3);
    for (const auto& gate : demo.gates) {
        const auto* c = gate->GetComponent<TriggerCounter>();
        EXPECT_EQ(c->enters, 1) << gate->name;
        EXPECT_EQ(c->exits, 1) << gate->name;
        EXPECT_EQ(c->lastOther, "Runner");
    }
    EXPECT_TRUE(Logged("demo: Runner entered Gate1"));
    EXPECT_TRUE(Logged("demo: Gate3 left Runner"));
    // The road was built along the track, with its collider.
    const auto* road = demo.track->GetComponent<SplineMesh>();
    // Rules out an empty road, for which the next check would pass as 0 == 0.
    EXPECT_GT(road->mesh().indices.size(), 100u);
    EXPECT_EQ(demo.track->GetComponent<MeshCollider>()->triangleCount(),
              static_cast<int>(road->mesh().indices.size() / 3));
}

}  // namespace
