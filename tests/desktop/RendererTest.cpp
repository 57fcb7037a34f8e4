// desktop_tests is also built when the desktop library is not (-DMAKIRUN_DESKTOP=OFF); the GL
// headers arrive only with that library, so without it this file is empty.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/gl/OffscreenGL.h"
#include "engine/gl/Renderer.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineTest.h"
#include "tests/support/OffscreenTest.h"

using namespace engine;

namespace {

constexpr int kViewWidth = 90;
constexpr int kViewHeight = 160;

// Which of r, g, b clearly dominates a pixel ('r', 'g', 'b'), or '-' when none does.
char Dominant(glm::u8vec4 p) {
    const int r = p.r, g = p.g, b = p.b;
    if (r > g + 40 && r > b + 40) return 'r';
    if (g > r + 40 && g > b + 40) return 'g';
    if (b > r + 40 && b > g + 40) return 'b';
    return '-';
}

::testing::AssertionResult Near(glm::u8vec4 p, Color c, int tolerance = 2) {
    const int want[3] = {static_cast<int>(c.r * 255.0f + 0.5f),
                         static_cast<int>(c.g * 255.0f + 0.5f),
                         static_cast<int>(c.b * 255.0f + 0.5f)};
    const int got[3] = {p.r, p.g, p.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(want[i] - got[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel (" << got[0] << ", " << got[1] << ", " << got[2] << ") is not ("
                   << want[0] << ", " << want[1] << ", " << want[2] << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace

class RendererTest : public test::Offscreen<test::EngineTest> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenOffscreen(kViewWidth, kViewHeight);
        if (HasFatalFailure()) return;
        renderer_ = std::make_unique<Renderer>();
        // These scenes check the cameras' own clears and plain lighting: no sky, fog or shadow.
        RenderSettings::skybox = false;
        RenderSettings::fog = false;
        RenderSettings::shadows = false;
    }
    void TearDown() override {
        renderer_.reset();
        Offscreen::TearDown();
    }

    Camera& MakeCamera(const glm::vec3& position, const glm::vec3& target, Color background) {
        GameObject& go = CreateGameObject("Camera");
        go.transform().SetPosition(position);
        go.transform().LookAt(target);
        Camera& cam = go.AddComponent<Camera>();
        cam.backgroundColor = background;
        return cam;
    }
    MeshRenderer& MakeShape(const char* name, const char* mesh, std::shared_ptr<Material> material,
                            const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f)) {
        GameObject& go = CreateGameObject(name);
        go.transform().SetPosition(position);
        go.transform().SetLocalScale(scale);
        go.AddComponent<MeshFilter>().mesh = MakeBuiltinMesh(mesh);
        MeshRenderer& mr = go.AddComponent<MeshRenderer>();
        mr.SetSharedMaterial(std::move(material));
        return mr;
    }
    static std::shared_ptr<Material> Matte(const char* name, Color c) {
        auto m = std::make_shared<Material>(name, c);
        m->smoothness = 0.0f;
        return m;
    }
    // The usual scene: a camera looking down at a red box on a blue-tinted plane, lit from above.
    void BuildBoxScene() {
        MakeCamera({0, 3, -6}, {0, 0.5f, 0}, kSky);
        GameObject& sun = CreateGameObject("Sun");
        sun.transform().SetEulerAngles({60, 20, 0});
        sun.AddComponent<Light>();
        red_ = Matte("Red", {0.9f, 0.1f, 0.1f});
        MakeShape("Box", "box", red_, {0, 0.5f, 0});
        MakeShape("Ground", "plane", Matte("Ground", {0.2f, 0.3f, 0.9f}), {0, 0, 0}, {20, 1, 20});
    }
    glm::u8vec4 Draw(int x, int y) {
        renderer_->Render(kViewWidth, kViewHeight);
        return gl_->Pixel(x, y);
    }

    static constexpr Color kSky{0.8f, 0.8f, 0.2f};
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<Material> red_;
};

TEST_F(RendererTest, BoxOnPlaneUnderTheSky) {
    BuildBoxScene();
    renderer_->Render(kViewWidth, kViewHeight);
    EXPECT_EQ(Dominant(gl_->Pixel(kViewWidth / 2, kViewHeight / 2)), 'r')
        << "the box in the middle";
    EXPECT_EQ(Dominant(gl_->Pixel(kViewWidth / 2, kViewHeight / 8)), 'b') << "the ground below it";
    EXPECT_TRUE(Near(gl_->Pixel(2, kViewHeight - 3), kSky)) << "the sky in the top corner";
    // The box's top faces the sun, its front does not: lighting reaches the pixels.
    const Camera& cam = *Camera::allCameras().front();
    const glm::vec3 f = cam.WorldToScreenPoint({0, 0.5f, -0.5f});
    const glm::vec3 t = cam.WorldToScreenPoint({0, 1.0f, 0});
    const glm::u8vec4 front = gl_->Pixel(static_cast<int>(f.x), static_cast<int>(f.y));
    const glm::u8vec4 top = gl_->Pixel(static_cast<int>(t.x), static_cast<int>(t.y));
    EXPECT_EQ(Dominant(top), 'r');
    EXPECT_GT(top.r, front.r + 10) << "lit top " << int(top.r) << ", front " << int(front.r);
    EXPECT_EQ(renderer_->lastStats().drawCalls, 2);
}

TEST_F(RendererTest, SharedMaterialChangeShowsInTheNextFrame) {
    BuildBoxScene();
    MakeShape("Box2", "box", red_, {-2.0f, 0.5f, 0});  // same material, same mesh shape
    EXPECT_EQ(Dominant(Draw(kViewWidth / 2, kViewHeight / 2)), 'r');
    red_->color = {0.1f, 0.9f, 0.1f};
    renderer_->Render(kViewWidth, kViewHeight);
    EXPECT_EQ(Dominant(gl_->Pixel(kViewWidth / 2, kViewHeight / 2)), 'g');
    // The other box shares the material, so it turned green too.
    Camera* cam = Camera::allCameras().front();
    const glm::vec3 p = cam->WorldToScreenPoint({-2.0f, 0.5f, 0});
    EXPECT_EQ(Dominant(gl_->Pixel(static_cast<int>(p.x), static_cast<int>(p.y))), 'g');
}

// A quad faces -z, towards a camera looking along +z: its front must be drawn and its back
// culled, also when a mirroring scale turns its winding round.
TEST_F(RendererTest, BackFacesAreCulledWhateverTheMirroring) {
    struct Case {
        float yaw;
        glm::vec3 scale;
        bool visible;
    } cases[] = {{0, {1, 1, 1}, true},
                 {180, {1, 1, 1}, false},
                 {0, {-1, 1, 1}, true},
                 {180, {-1, 1, 1}, false},
                 {0, {1, -1, -1}, false}};
    MakeCamera({0, 0, -3}, {0, 0, 0}, kSky);
    MeshRenderer& quad = MakeShape("Quad", "quad", Matte("Red", {0.9f, 0.1f, 0.1f}), {0, 0, 0});
    for (const Case& c : cases) {
        quad.transform().SetEulerAngles({0, c.yaw, 0});
        quad.transform().SetLocalScale(c.scale * 2.0f);
        const char got = Dominant(Draw(kViewWidth / 2, kViewHeight / 2));
        EXPECT_EQ(got, c.visible ? 'r' : '-')
            << "yaw " << c.yaw << ", scale " << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
}

TEST_F(RendererTest, CamerasDrawInDepthOrderIntoTheirRects) {
    BuildBoxScene();
    // Drawn second though made first: an overlay on the right half that clears depth only, so
    // the first camera's picture stays behind what it draws.
    Camera& overlay = MakeCamera({0, 3, -6}, {0, 0.5f, 0}, {0, 1, 0});
    overlay.depth = 1;
    overlay.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    overlay.clearFlags = CameraClearFlags::Depth;
    Camera& inset = MakeCamera({0, 50, 0}, {0, 60, 0}, {0, 1, 0});  // looks at the empty sky
    inset.depth = 2;
    inset.rect = {0.0f, 0.0f, 0.25f, 0.25f};

    renderer_->Render(kViewWidth, kViewHeight);
    EXPECT_EQ(renderer_->lastStats().cameras, 3);
    EXPECT_TRUE(Near(gl_->Pixel(2, 2), {0, 1, 0})) << "the inset camera's clear";
    EXPECT_TRUE(Near(gl_->Pixel(kViewWidth - 3, kViewHeight - 3), kSky))
        << "depth-only keeps the sky";
    EXPECT_EQ(Dominant(gl_->Pixel(kViewWidth * 3 / 4, kViewHeight / 8)), 'b')
        << "ground in the overlay";
}

// A camera above that clears the whole drawable leaves nothing of the ones below on screen:
// they are not drawn at all. Covering only part of it, it hides nothing.
TEST_F(RendererTest, ACameraClearingTheWholeDrawableHidesTheOnesBelow) {
    BuildBoxScene();
    Camera& top = MakeCamera({0, 50, 0}, {0, 60, 0}, {1, 0, 1});
    top.depth = 5;
    renderer_->Render(kViewWidth, kViewHeight);
    EXPECT_EQ(renderer_->lastStats().cameras, 1);
    EXPECT_EQ(renderer_->lastStats().hiddenCameras, 1);
    EXPECT_TRUE(Near(gl_->Pixel(kViewWidth / 2, kViewHeight / 2), {1, 0, 1}));

    top.rect = {0.0f, 0.0f, 1.0f, 0.5f};
    renderer_->Render(kViewWidth, kViewHeight);
    EXPECT_EQ(renderer_->lastStats().cameras, 2);
    EXPECT_EQ(renderer_->lastStats().hiddenCameras, 0);
    EXPECT_TRUE(Near(gl_->Pixel(kViewWidth / 2, kViewHeight / 4), {1, 0, 1}));
    EXPECT_FALSE(Near(gl_->Pixel(kViewWidth / 2, kViewHeight * 3 / 4), {1, 0, 1}));
}

TEST_F(RendererTest, OverlaysRunAfterTheScene) {
    BuildBoxScene();
    std::vector<std::pair<int, int>> calls;
    const int id = renderer_->AddOverlay([&](int w, int h) {
        calls.emplace_back(w, h);
        glScissor(0, 0, 10, 10);
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    EXPECT_TRUE(Near(Draw(5, 5), {0, 1, 0}));
    EXPECT_EQ(Dominant(gl_->Pixel(kViewWidth / 2, kViewHeight / 2)), 'r')
        << "the overlay kept to its own";
    renderer_->RemoveOverlay(id);
    EXPECT_FALSE(Near(Draw(5, 5), {0, 1, 0}));
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{kViewWidth, kViewHeight}}));
}

// Mesh buffers are cached per mesh: a mesh that is replaced and freed gives its buffers back,
// and the new one (perhaps at the freed one's address) is what shows.
TEST_F(RendererTest, ReplacedMeshesAreUploadedAndTheOldOnesReleased) {
    BuildBoxScene();
    MeshFilter* filter = Scene::Current().Find("Box")->GetComponent<MeshFilter>();
    renderer_->Render(kViewWidth, kViewHeight);
    EXPECT_EQ(renderer_->cachedMeshes(), 2);
    for (int i = 0; i < 3; ++i) {
        filter->mesh = MakeBuiltinMesh(i % 2 ? "box" : "sphere");
        for (int f = 0; f < 60; ++f) renderer_->Render(kViewWidth, kViewHeight);
        // The ground, the box's mesh of the round, and the ball's shadow stand-in, kept once
        // it is made.
        EXPECT_EQ(renderer_->cachedMeshes(), 3) << "round " << i;
        EXPECT_EQ(Dominant(gl_->Pixel(kViewWidth / 2, kViewHeight / 2)), 'r');
    }
}

// A band the overlays will paint opaque across the whole picture, from its bottom edge up, is
// never drawn by the cameras, only cleared to the camera's colour (a band that starts a few
// pixels in takes the strip before it along); a patch in the middle cuts nothing, and the rest
// of the picture is what it would be without them.
TEST_F(RendererTest, CamerasSkipBandsUnderOpaqueOverlays) {
    BuildBoxScene();
    renderer_->antiAliasing = Renderer::AntiAliasing::None;  // straight into the marked buffer
    std::vector<glm::ivec4> given;
    renderer_->SetOpaqueOverlaySource([&](int w, int h, std::vector<glm::ivec4>& out) {
        EXPECT_EQ(w, kViewWidth);
        EXPECT_EQ(h, kViewHeight);
        out = given;
    });
    auto drawOverMarker = [&] {
        gl_->Bind();
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer_->Render(kViewWidth, kViewHeight);
    };
    const Color marker{1, 0, 1};
    drawOverMarker();
    const glm::u8vec4 ground = gl_->Pixel(kViewWidth / 2, 20);
    ASSERT_FALSE(Near(ground, kSky)) << "the ground fills the bottom of the picture";
    for (int from : {0, 3}) {
        SCOPED_TRACE(from);
        given = {{0, from, kViewWidth, 40}};
        drawOverMarker();
        EXPECT_TRUE(Near(gl_->Pixel(kViewWidth / 2, 20), kSky)) << "the band is only cleared";
        EXPECT_TRUE(Near(gl_->Pixel(kViewWidth / 2, 1), kSky));
        EXPECT_FALSE(Near(gl_->Pixel(kViewWidth / 2, 60), marker)) << "above it the scene is drawn";
        EXPECT_EQ(Dominant(gl_->Pixel(kViewWidth / 2, kViewHeight / 2)), 'r');
        EXPECT_EQ(renderer_->lastStats().opaqueOverlayPixels, kViewWidth * 40);
    }

    given = {{10, 10, kViewWidth - 10, kViewHeight - 10}};
    drawOverMarker();
    EXPECT_EQ(gl_->Pixel(kViewWidth / 2, 20), ground);
    EXPECT_EQ(renderer_->lastStats().opaqueOverlayPixels, 0) << "no band, no cut";

    renderer_->SetOpaqueOverlaySource(nullptr);
    drawOverMarker();
    EXPECT_EQ(gl_->Pixel(kViewWidth / 2, 20), ground);
}

// A long strip (a track's kerb) is drawn only over the stretch a view sees: its triangles
// behind the camera cost nothing, and what is in view looks as before.
TEST_F(RendererTest, ALongMeshDrawsOnlyTheStretchInView) {
    MakeCamera({0, 2, 300}, {0, 0, 310}, kSky);
    auto strip = std::make_shared<Mesh>();
    strip->name = "Strip";
    constexpr int kQuads = 2048;  // 4096 triangles, 400 units long, the last 100 ahead
    for (int i = 0; i <= kQuads; ++i) {
        const float z = 400.0f * static_cast<float>(i) / kQuads;
        strip->positions.insert(strip->positions.end(), {{-20, 0, z}, {20, 0, z}});
        strip->normals.insert(strip->normals.end(), {{0, 1, 0}, {0, 1, 0}});
        strip->uvs.insert(strip->uvs.end(), {{0, 0}, {1, 0}});
    }
    for (uint32_t i = 0; i < kQuads; ++i) {
        const uint32_t a = 2 * i;
        strip->indices.insert(strip->indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    strip->RecalculateBounds();
    GameObject& go = CreateGameObject("Strip");
    go.AddComponent<MeshFilter>().mesh = strip;
    go.AddComponent<MeshRenderer>().SetSharedMaterial(Matte("Red", {0.9f, 0.1f, 0.1f}));
    const glm::u8vec4 ahead = Draw(kViewWidth / 2, kViewHeight / 4);
    EXPECT_EQ(Dominant(ahead), 'r') << "the strip ahead is drawn";
    const int drawn = renderer_->lastStats().triangles;
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 4096 / 2) << "the three quarters behind the camera are not";
}

// The built-in round shapes cast their shadow from a version with fewer segments; a content mesh
// that only shares the name casts from its own triangles.
TEST_F(RendererTest, BuiltInRoundShapesCastFromFewerTriangles) {
    RenderSettings::shadows = true;
    BuildBoxScene();
    MakeShape("Ball", "sphere", red_, {1.5f, 0.5f, 0});
    renderer_->Render(kViewWidth, kViewHeight);
    const int full = MakeBuiltinMesh("sphere")->triangleCount();
    const int withBuiltIn = renderer_->lastStats().shadowTriangles;
    EXPECT_GT(renderer_->lastStats().shadowCasters, 1);

    MeshRenderer& own = MakeShape("Own ball", "sphere", red_, {-1.5f, 0.5f, 0});
    auto copy = std::make_shared<Mesh>(*MakeBuiltinMesh("sphere"));
    for (glm::vec3& p : copy->positions) p *= 0.99f;  // not the built-in any more
    own.GetComponent<MeshFilter>()->mesh = copy;
    renderer_->Render(kViewWidth, kViewHeight);
    const int added = renderer_->lastStats().shadowTriangles - withBuiltIn;
    EXPECT_EQ(added, full) << "a mesh of its own casts all its triangles";
    EXPECT_LT(withBuiltIn, full / 2 + 12) << "the built-in ball and the box cast from far fewer";
}

// Small on screen, a built-in ball draws from the same stand-in in the view; near, from all of
// its triangles.
TEST_F(RendererTest, AFarBuiltInBallDrawsFromItsStandIn) {
    MakeCamera({0, 1, -1.5f}, {0, 1, 0}, kSky);  // a ball 46 pixels in radius
    GameObject& ball =
        MakeShape("Ball", "sphere", Matte("Red", {0.9f, 0.1f, 0.1f}), {0, 1, 0}).gameObject();
    const int full = MakeBuiltinMesh("sphere")->triangleCount();
    EXPECT_EQ(Dominant(Draw(kViewWidth / 2, kViewHeight / 2 + 3)), 'r');
    EXPECT_EQ(renderer_->lastStats().triangles, full) << "near: every triangle";
    ball.transform().SetPosition({0, 1, 30});
    EXPECT_EQ(Dominant(Draw(kViewWidth / 2, kViewHeight / 2 + 1)), 'r');
    EXPECT_LT(renderer_->lastStats().triangles, full / 2) << "far: the stand-in";
}

#endif
