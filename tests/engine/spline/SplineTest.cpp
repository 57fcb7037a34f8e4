#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Prefab.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineMesh.h"
#include "engine/spline/SplinePath.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

using test::ExpectNear;

std::vector<SplinePoint> Points(std::initializer_list<glm::vec3> ps) {
    std::vector<SplinePoint> out;
    for (const auto& p : ps) {
        SplinePoint sp;
        sp.position = p;
        out.push_back(sp);
    }
    return out;
}

// Unevenly spaced points with tight and wide bends: a parameter that is not arc length shows up
// as speed changing by tens of percent here.
std::vector<SplinePoint> Winding() {
    return Points({{0, 0, 0}, {0, 0, 3}, {6, 0, 20}, {6, 0, 22}, {-4, 2, 35}, {0, 0, 60}});
}

class SplineTest : public test::EngineTest {
protected:
    SplinePath& MakeSpline(std::vector<SplinePoint> pts) {
        GameObject& go = CreateGameObject("Track");
        auto& s = go.AddComponent<SplinePath>();
        s.SetPoints(std::move(pts));
        return s;
    }
    SplineFollower& MakeFollower(SplinePath& s, float speed) {
        GameObject& go = CreateGameObject("Runner");
        auto& f = go.AddComponent<SplineFollower>();
        f.spline = &s;
        f.followSpeed = speed;
        return f;
    }
};

TEST_F(SplineTest, FrameIsLeftHandedWithRightAlongX) {
    Spline straight(Points({{0, 0, 0}, {0, 0, 10}}));
    const SplineSample s = straight.Evaluate(0.5);
    ExpectNear(s.position, {0, 0, 5}, 1e-4f);
    ExpectNear(s.forward, {0, 0, 1}, 1e-5f);
    ExpectNear(s.right, {1, 0, 0}, 1e-5f);
    ExpectNear(s.up, {0, 1, 0}, 1e-5f);
    ExpectNear(s.rotation() * glm::vec3(0, 0, 1), s.forward, 1e-5f);
    ExpectNear(s.rotation() * glm::vec3(1, 0, 0), s.right, 1e-5f);
    EXPECT_NEAR(straight.length(), 10.0f, 1e-4f);
}

TEST_F(SplineTest, FollowerKeepsConstantSpeedAlongACurvedSpline) {
    SplinePath& s = MakeSpline(Winding());
    SplineFollower& f = MakeFollower(s, 10.0f);
    f.applyRotation = false;
    Frames(1);
    const float dt = 1.0f / 60.0f;
    glm::vec3 prev = f.transform().position();
    float worst = 0.0f;
    // About 5 seconds: the whole spline but the last stretch, through every bend.
    for (int i = 0; i < 300; ++i) {
        Frames(1, dt);
        const glm::vec3 p = f.transform().position();
        const float speed = glm::length(p - prev) / dt;
        worst = std::max(worst, std::fabs(speed - 10.0f) / 10.0f);
        prev = p;
    }
    EXPECT_LT(worst, 0.01f) << "frame-to-frame speed strays more than 1 %";
    EXPECT_NEAR(f.distance(), 10.0f * 301 * dt, 1e-2f);
}

TEST_F(SplineTest, ZeroSpeedHoldsNegativeRunsBackAndTheEndIsReportedOnce) {
    SplinePath& s = MakeSpline(Points({{0, 0, 0}, {0, 0, 5}, {3, 0, 10}}));
    SplineFollower& f = MakeFollower(s, 0.0f);
    f.startPosition = 0.5;
    int ends = 0, beginnings = 0;
    f.onEndReached.Add([&] { ++ends; });
    f.onBeginningReached.Add([&] { ++beginnings; });
    Frames(2);
    const glm::vec3 held = f.transform().position();
    Frames(30);
    ExpectNear(f.transform().position(), held, 0.0f);
    EXPECT_DOUBLE_EQ(f.percent(), 0.5);

    f.followSpeed = -2.0f;
    Frames(30);
    EXPECT_NEAR(f.distance(), s.CalculateLength() * 0.5f - 1.0f, 1e-3f);

    f.followSpeed = 50.0f;
    Frames(60);
    EXPECT_DOUBLE_EQ(f.percent(), 1.0);
    EXPECT_EQ(ends, 1) << "arriving is one event, however long it stays there";
    EXPECT_EQ(beginnings, 0);
    ExpectNear(f.transform().position(), {3, 0, 10}, 1e-3f);
}

TEST_F(SplineTest, OffsetKeysAddUpAlongRightAndUp) {
    SplinePath& s = MakeSpline(Winding());
    SplineFollower& f = MakeFollower(s, 0.0f);
    f.startPosition = 0.4;  // inside a bend, where right is not an axis
    Frames(2);
    const SplineSample base = f.result();
    ExpectNear(f.transform().position(), base.position, 1e-5f);
    ASSERT_GT(std::fabs(base.right.z), 0.1f);

    struct Case {
        std::vector<SplineOffsetKey> keys;
        glm::vec2 total;
    } cases[] = {
        {{{{2.0f, 0.0f}}}, {2.0f, 0.0f}},
        {{{{0.0f, 1.5f}}}, {0.0f, 1.5f}},
        {{{{0.0f, 0.3f}}, {{-1.25f, 0.0f}}}, {-1.25f, 0.3f}},  // height key, steering key
        {{{{1.0f, 1.0f}, 0.5f}, {{1.0f, 0.0f}}}, {1.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        f.offsets = c.keys;
        Frames(1);
        ExpectNear(f.transform().position(),
                   base.position + base.right * c.total.x + base.up * c.total.y, 1e-4f);
    }
    // The follower faces along the tangent.
    ExpectNear(f.transform().forward(), base.forward, 1e-4f);
}

TEST_F(SplineTest, ProjectFindsTheNearestPercent) {
    SplinePath& s = MakeSpline(Winding());
    for (double p : {0.0, 0.07, 0.33, 0.5, 0.81, 1.0}) {
        const SplineSample smp = s.Evaluate(p);
        // Off to the side and above: the nearest point is still the sample itself.
        const glm::vec3 q = smp.position + smp.right * 0.4f + smp.up * 0.3f;
        EXPECT_NEAR(s.Project(q), p, 2e-4) << "at percent " << p;
    }
    // Beyond the ends it clamps to them.
    EXPECT_NEAR(s.Project({0, 0, -5}), 0.0, 1e-6);
    EXPECT_NEAR(s.Project({0, 0, 80}), 1.0, 1e-6);
}

TEST_F(SplineTest, EditsAndClosingRebuildTheTable) {
    SplinePath& s = MakeSpline(Points({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}));
    const float before = s.CalculateLength();
    s.SetPointPosition(2, {20, 0, 10});
    EXPECT_GT(s.CalculateLength(), before + 9.0f);
    ExpectNear(s.EvaluatePosition(1.0), {20, 0, 10}, 1e-4f);

    s.SetClosed(true);
    ExpectNear(s.EvaluatePosition(0.0), s.EvaluatePosition(1.0), 1e-4f);
    ExpectNear(s.Evaluate(0.0).forward, s.Evaluate(1.0).forward, 1e-3f);

    s.SetSplineType(SplineType::Linear);
    s.SetClosed(false);
    EXPECT_NEAR(s.CalculateLength(), 30.0f, 1e-3f);
    EXPECT_NEAR(s.CalculateLength(0.0, 0.5), 15.0f, 1e-3f);

    // Bezier: handles shape the curve; a smooth point mirrors its incoming handle.
    s.SetSplineType(SplineType::Bezier);
    s.SetPoints(Points({{0, 0, 0}, {0, 0, 10}}));
    s.SetPointTangents(0, {0, 0, 0}, {0, 0, 0});
    s.SetPointTangents(1, {5, 0, 10}, {0, 0, 0});
    EXPECT_GT(s.EvaluatePosition(0.5).x, 0.5f);

    EXPECT_THROW(s.SetPointPosition(5, {0, 0, 0}), std::out_of_range);
}

TEST_F(SplineTest, MeshExtrudesTheCrossSectionWithinTheClipRange) {
    SplinePath& s = MakeSpline(Points({{0, 0, 0}, {0, 0, 20}, {10, 0, 40}}));
    GameObject& go = CreateGameObject("Road");
    auto& m = go.AddComponent<SplineMesh>();
    m.width = 4.0f;
    m.sampleSpacing = 1.0f;
    m.SetSpline(&s);
    ASSERT_FALSE(m.mesh().vertices.empty());
    EXPECT_EQ(m.mesh().indices.size() % 3, 0u);
    // Every vertex of the strip lies half a width to the side of the curve, level with it.
    for (size_t i = 0; i < m.mesh().vertices.size(); ++i) {
        const glm::vec3 v = m.mesh().vertices[i];
        const SplineSample smp = s.Evaluate(s.Project(v));
        EXPECT_NEAR(glm::length(v - smp.position), 2.0f, 1e-2f);
        ExpectNear(m.mesh().normals[i], {0, 1, 0}, 1e-4f);
    }
    const size_t full = m.mesh().vertices.size();

    m.SetClipRange(0.25, 0.75);
    EXPECT_LT(m.mesh().vertices.size(), full * 6 / 10);
    double lo = 1.0, hi = 0.0;
    for (const auto& v : m.mesh().vertices) {
        lo = std::min(lo, s.Project(v));
        hi = std::max(hi, s.Project(v));
    }
    EXPECT_NEAR(lo, 0.25, 1e-3);
    EXPECT_NEAR(hi, 0.75, 1e-3);

    // A channel with its own x scale; editing the spline rebuilds the mesh by itself.
    m.channels = {SplineMeshChannel{{0.5f, 1, 1}, {0.5f, 1, 1}, {0, 0}, {}}};
    m.SetClipRange(0.0, 1.0);
    s.SetPointPosition(2, {0, 0, 40});
    for (const auto& v : m.mesh().vertices) EXPECT_NEAR(std::fabs(v.x), 1.0f, 1e-3f);
    EXPECT_NO_THROW(m.GetChannel(0));
    EXPECT_THROW(m.GetChannel(1), std::out_of_range);
}

// A track tens of thousands of kilometres long once asked for tens of millions of rings.
TEST_F(SplineTest, AnEnormousTrackBuildsABoundedMeshAndSaysSo) {
    SplinePath& s = MakeSpline(Points({{0, 0, 0}, {0, 0, 2e7f}, {0, 0, 4e7f}}));
    s.SetSampleRate(2'000'000'000);
    GameObject& go = CreateGameObject("Road");
    auto& m = go.AddComponent<SplineMesh>();
    m.sampleSpacing = 0.001f;
    m.SetSpline(&s);
    EXPECT_LE(m.mesh().vertices.size(), size_t{2} << 16);
    EXPECT_TRUE(Logged("would take")) << "the mesh says it was cut short";
    EXPECT_TRUE(Logged("samples a segment is more than 1000"));
}

}  // namespace

// An old name registered here alone: the engine's own types carry none, and the mechanism is
// the same for every type.
MAKIRUN_RENAMED_TYPE("OldTrackPath", "SplinePath")

class SplineContentTest : public test::ContentFolderTest {};

// Content written under a type's old name still loads, as the new type with its list fields,
// and the log names the file, the object and both names once.
TEST_F(SplineContentTest, AnOldTypeNameLoadsAsASplinePathWithAWarning) {
    Write("prefabs/OldTrack.json", R"({"name": "OldTrack", "components": [
        {"type": "OldTrackPath", "points": [{"position": [0, 0, 0]}, {"position": [0, 0, 10]}]}
    ]})");
    engine::ContentLoader::LoadAll(dir);
    auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("OldTrack");
    ASSERT_TRUE(prefab);
    engine::GameObject& go = engine::Instantiate(*prefab);
    engine::SplinePath* path = go.GetComponent<engine::SplinePath>();
    ASSERT_TRUE(path);
    EXPECT_EQ(path->points.size(), 2u);
    int warnings = 0;
    for (const auto& line : log)
        if (line.find("prefabs/OldTrack.json: /OldTrack: OldTrackPath: warning: the type "
                      "\"OldTrackPath\" is now called \"SplinePath\"") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
}
