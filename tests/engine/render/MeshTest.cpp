/*
 * Checks generated meshes: the builtin shapes for size, volume, closure and winding, and the
 * meshes that MeshBuilder assembles from transformed parts. The two helpers complement each other:
 * one looks at how triangles meet along their edges, the other at whether vertex normals side with
 * the winding. A table of ideal shapes drives the first test, and a camera test ties the winding
 * to what ends up on screen. Registered meshes are looked up through the AssetDatabase singleton,
 * while the other tests make their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "engine/content/AssetDatabase.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Every edge, with vertices welded by position, is used once in each direction: the surface is
// closed and its triangles agree on which side is outside.
::testing::AssertionResult ClosedAndConsistentlyWound(const Mesh& m) {
    // Scaling by 1e4 and rounding welds vertices that were split to carry different normals: 0.5
    // and 0.50001 both become 5000.
    auto key = [&](uint32_t i) {
        const glm::vec3 p = m.positions[i] * 1e4f;
        return std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
    };
    using Key = decltype(key(0));
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (size_t k = 0; k < 3; ++k) {
            const Key a = key(m.indices[t + k]), b = key(m.indices[t + (k + 1) % 3]);
            // An edge between two welded copies would be its own reverse, so it could pass both
            // checks below.
            if (a == b)
                return ::testing::AssertionFailure() << "degenerate edge in triangle " << t / 3;
            ++edges[{a, b}];
        }
    for (auto& [edge, count] : edges) {
        // A second use in the same direction means that two neighbours are wound against each
        // other or that a face is doubled.
        if (count != 1)
            return ::testing::AssertionFailure() << "directed edge used " << count << " times";
        if (!edges.count({edge.second, edge.first}))
            return ::testing::AssertionFailure() << "open edge";
    }
    return ::testing::AssertionSuccess();
}

// Each triangle's outward face normal points the same way as its vertex normals.
void ExpectNormalsAgreeWithWinding(const Mesh& m) {
    for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-5f);
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const glm::vec3 face = Mesh::FaceNormal(m.positions[a], m.positions[b], m.positions[c]);
        // The test is for the same half space, not for equality, because smooth vertex normals
        // lean away from the flat face normal.
        for (uint32_t v : {a, b, c})
            ASSERT_GT(glm::dot(face, m.normals[v]), 0.0f) << "triangle " << t / 3;
    }
}

struct Shape {
    const char* name;
    bool closed;
    float volume;  // of the ideal shape; the tessellated one is a little smaller
    // Expected bounds run from -halfSize to +halfSize on each axis; a flat shape has 0 on its thin
    // axis.
    glm::vec3 halfSize;
};

// Volumes follow from the half sizes. The capsule has radius 0.25 and height 1, so a straight part
// of 0.5 gives about 0.098 and the two round ends add a sphere of about 0.065.
const Shape kShapes[] = {
    {"box", true, 1.0f, {0.5f, 0.5f, 0.5f}},
    {"cylinder", true, kPi * 0.25f, {0.5f, 0.5f, 0.5f}},
    {"sphere", true, kPi / 6.0f, {0.5f, 0.5f, 0.5f}},
    {"capsule", true, kPi * 0.0625f * 0.5f + 4.0f / 3.0f * kPi * 0.015625f, {0.25f, 0.5f, 0.25f}},
    {"cone", true, kPi * 0.25f / 3.0f, {0.5f, 0.5f, 0.5f}},
    {"plane", false, 0.0f, {0.5f, 0.0f, 0.5f}},
    {"quad", false, 0.0f, {0.5f, 0.5f, 0.0f}},
};

using MeshTest = test::EngineTest;

TEST_F(MeshTest, BuiltinShapesAreUnitSizedClosedAndWoundOutwards) {
    RegisterBuiltinMeshes();
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        auto mesh = AssetDatabase::Instance().Find<Mesh>(s.name);
        ASSERT_NE(mesh, nullptr);
        ASSERT_TRUE(mesh->IsValid());
        EXPECT_GT(mesh->triangleCount(), 0);
        ExpectNormalsAgreeWithWinding(*mesh);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(mesh->bounds().min[a], -s.halfSize[a], 1e-5f);
            EXPECT_NEAR(mesh->bounds().max[a], s.halfSize[a], 1e-5f);
        }
        if (s.closed) {
            EXPECT_TRUE(ClosedAndConsistentlyWound(*mesh));
            // The lower bound also catches a mesh turned inside out as a whole, which the edge
            // check accepts but whose signed volume is negative. For the sphere the accepted range
            // starts near 0.497, against an ideal 0.524.
            EXPECT_GT(mesh->SignedVolume(), 0.95f * s.volume);
            EXPECT_LE(mesh->SignedVolume(), s.volume * 1.0001f);
        }
    }
    auto plane = AssetDatabase::Instance().Find<Mesh>("plane");
    EXPECT_EQ(
        Mesh::FaceNormal(plane->positions[plane->indices[0]], plane->positions[plane->indices[1]],
                         plane->positions[plane->indices[2]]),
        glm::vec3(0, 1, 0));
    // Registering again keeps the meshes renderers already hold.
    auto box = AssetDatabase::Instance().Find<Mesh>("box");
    RegisterBuiltinMeshes();
    EXPECT_EQ(AssetDatabase::Instance().Find<Mesh>("box"), box);
    EXPECT_EQ(MakeBuiltinMesh("teapot"), nullptr);
}

TEST_F(MeshTest, FrontFacesAreCounterClockwiseOnScreen) {
    Camera& cam = CreateGameObject("Cam").AddComponent<Camera>();
    cam.transform().SetPosition({0.4f, 1.5f, -4.0f});
    cam.transform().LookAt({0.0f, 0.0f, 0.0f});
    for (const char* name : {"box", "sphere", "quad"}) {
        SCOPED_TRACE(name);
        auto mesh = MakeBuiltinMesh(name);
        int front = 0, back = 0;
        for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            const glm::vec3 a = mesh->positions[mesh->indices[t]];
            const glm::vec3 b = mesh->positions[mesh->indices[t + 1]];
            const glm::vec3 c = mesh->positions[mesh->indices[t + 2]];
            const glm::vec3 centre = (a + b + c) / 3.0f;
            const float facing =
                glm::dot(Mesh::FaceNormal(a, b, c), cam.transform().position() - centre);
            // Triangles seen almost edge-on are skipped, since rounding could flip the sign of
            // their tiny screen area.
            if (std::fabs(facing) < 1e-3f) continue;
            const glm::vec2 sa(cam.WorldToScreenPoint(a)), sb(cam.WorldToScreenPoint(b)),
                sc(cam.WorldToScreenPoint(c));
            // Twice the signed area, positive for counter-clockwise corners with y up: (0,0),
            // (1,0), (0,1) gives 1.
            const float area = (sb.x - sa.x) * (sc.y - sa.y) - (sb.y - sa.y) * (sc.x - sa.x);
            if (facing > 0.0f) {
                EXPECT_GT(area, 0.0f) << "front triangle " << t / 3;
                ++front;
            } else {
                EXPECT_LT(area, 0.0f) << "back triangle " << t / 3;
                ++back;
            }
        }
        EXPECT_GT(front, 0);
        // The flat quad has no far side, so it need not show a back triangle. The name is made a
        // std::string because comparing the raw pointers would not compare text.
        if (std::string(name) != "quad") {
            EXPECT_GT(back, 0);
        }
    }
}

TEST_F(MeshTest, BuilderComposesTransformedShapesAndKeepsMirroredOnesOutward) {
    MeshBuilder b;
    b.AddBox(MeshBuilder::TRS({3, 0, 0}, {0, 45, 0}, {2, 2, 2}));
    b.SetColor({1, 0, 0, 1});
    b.AddCylinder(MeshBuilder::TRS({-3, 0, 0}, {0, 0, 90}, {1, 2, 1}));
    b.AddBox(MeshBuilder::TRS({0, 5, 0}, {}, {-1, 1, 1}));  // mirrored
    auto mesh = b.Build("Knife");
    ASSERT_TRUE(mesh->IsValid());
    EXPECT_EQ(mesh->name, "Knife");
    EXPECT_TRUE(ClosedAndConsistentlyWound(*mesh));
    ExpectNormalsAgreeWithWinding(*mesh);
    const float cylinder = MakeBuiltinMesh("cylinder")->SignedVolume();
    // The box contributes 2*2*2 = 8, the cylinder doubles with its length, and the mirrored box
    // must add 1. Had its winding not been turned back, it would add -1 and the sum would fall
    // short by 2.
    EXPECT_NEAR(mesh->SignedVolume(), 8.0f + 2.0f * cylinder + 1.0f, 1e-3f);
    // The cylinder lies along x after turning about z: 2 long, 1 across.
    EXPECT_NEAR(mesh->bounds().min.x, -4.0f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max.y, 5.5f, 1e-5f);

    // Vertex colours: white before the first SetColor, the set colour after.
    ASSERT_TRUE(mesh->hasColors());
    // The first vertex belongs to the first box; the last belongs to the mirrored box, which shows
    // that a set colour stays in force for later shapes.
    EXPECT_EQ(mesh->colors.front(), Color::white());
    EXPECT_EQ(mesh->colors.back(), Color(1, 0, 0, 1));
    EXPECT_FALSE(MakeBuiltinMesh("box")->hasColors());
}

TEST_F(MeshTest, CapsuleKeepsRoundEndsAtAnyProportion) {
    MeshBuilder b;
    // The second argument is the full height, caps included: 3.0 puts the top at 1.5 and leaves a
    // straight part of 2.
    b.AddCapsule(0.5f, 3.0f);
    auto mesh = b.Build("Pill");
    EXPECT_TRUE(ClosedAndConsistentlyWound(*mesh));
    EXPECT_NEAR(mesh->bounds().max.y, 1.5f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max.x, 0.5f, 1e-5f);
    // A height below twice the radius is a sphere.
    MeshBuilder s;
    s.AddCapsule(0.5f, 0.2f);
    EXPECT_TRUE(ClosedAndConsistentlyWound(*s.Build("Ball")));
    // The top sits at the radius 0.5, not at half the requested height, 0.1. This is a second
    // Build on the same builder, so the first must leave its shapes in place.
    EXPECT_NEAR(s.Build("Ball")->bounds().max.y, 0.5f, 1e-5f);
}

}  // namespace
