// The run's sideways and along, read in the track's frame: on a track straight down world -z the
// plain world arithmetic to the bit, on a bend across and down the road where the point is.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplinePath.h"
#include "run/TrackFrame.h"
#include "tests/support/EngineTest.h"

namespace {

using Zanfor::TrackFrame;

class TrackFrameTest : public test::EngineTest {
protected:
    engine::SplinePath& Track(std::vector<glm::vec3> at) {
        auto& go = engine::CreateGameObject("Track");
        auto& path = go.AddComponent<engine::SplinePath>();
        for (const glm::vec3& p : at) {
            engine::SplinePoint sp;
            sp.position = p;
            path.points.push_back(sp);
        }
        path.Rebuild();
        return path;
    }
};

TEST_F(TrackFrameTest, OnAStraightTrackDownMinusZItIsTheWorldsOwnArithmetic) {
    engine::SplinePath& track = Track({{0, 0, 0}, {0, 0, -25}, {0, 0, -50}, {0, 0, -52}});
    const glm::vec3 p(1.3f, 2.1f, -17.7f);
    for (const engine::SplinePath* t : {static_cast<const engine::SplinePath*>(&track),
                                        static_cast<const engine::SplinePath*>(nullptr)}) {
        const TrackFrame f = TrackFrame::Beside(t, p);
        EXPECT_TRUE(f.aligned);
        EXPECT_EQ(f.ToLocal(p), glm::vec3(1.3f, 2.1f, 0.0f));
        // (r, y, z - d): the rules' world arithmetic, exactly.
        const glm::vec3 ahead = f.ToWorld({0.0f, 0.0f, -6.0f});
        EXPECT_EQ(TrackFrame::Beside(t, ahead).ToWorld({-2.4f, 1.0f, 0.0f}),
                  glm::vec3(-2.4f, 1.0f, p.z - 6.0f));
        EXPECT_EQ(f.rotation(), glm::quat(1, 0, 0, 0));
    }
}

TEST_F(TrackFrameTest, OnABendSidewaysIsAcrossTheRoadAndAheadIsDownIt) {
    // A quarter turn to the right of the runner (world -x) over some 31 units.
    engine::SplinePath& track =
        Track({{0, 0, 0}, {0, 0, -20}, {-5, 0, -35}, {-20, 0, -40}, {-40, 0, -40}});
    const engine::SplineSample at = track.EvaluateDistance(30.0f);
    ASSERT_GT(glm::length(glm::cross(at.forward, glm::vec3(0, 0, -1))), 0.3f) << "a bend at 30";
    // A point 1.5 to the runner's right (the spline's right vector) and 0.8 up.
    const glm::vec3 p = at.position + at.right * 1.5f + at.up * 0.8f;
    const TrackFrame f = TrackFrame::Beside(&track, p);
    EXPECT_FALSE(f.aligned);
    const glm::vec3 local = f.ToLocal(p);
    EXPECT_NEAR(local.x, -1.5f, 1e-3f) << "content's x runs to the runner's left";
    EXPECT_NEAR(local.y, 0.8f, 1e-3f);
    EXPECT_NEAR(local.z, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(f.ToWorld(local) - p), 1e-3f);
    // Its -z looks down the track, its -x to the right.
    EXPECT_LT(glm::length(f.rotation() * glm::vec3(0, 0, -1) - at.forward), 1e-3f);
    EXPECT_LT(glm::length(f.rotation() * glm::vec3(-1, 0, 0) - at.right), 1e-3f);
    // Ten units ahead, a little to the side: on the road there, not on the tangent.
    const glm::vec3 row = [&] {
        const glm::vec3 centre = f.ToWorld({0.0f, 0.0f, -10.0f});
        return TrackFrame::Beside(&track, centre).ToWorld({2.0f, 1.0f, 0.0f});
    }();
    const TrackFrame landed = TrackFrame::Beside(&track, row);
    EXPECT_NEAR(landed.ToLocal(row).x, 2.0f, 1e-3f);
    EXPECT_NEAR(landed.ToLocal(row).y, 1.0f, 1e-3f);
    // The tangent's step is a little shorter down a bend this sharp (radius some 20).
    const float along = track.spline().PercentToDistance(track.Project(row));
    EXPECT_GT(along, 37.0f);
    EXPECT_LT(along, 40.01f);
}

}  // namespace
