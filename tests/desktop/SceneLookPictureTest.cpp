// The scene's surroundings and light, offscreen on small fixtures: the sun's shadow under a box
// darkens the ground, the sky grades from the horizon up, fog takes distant things towards its
// colour, a change of camera eases in over its blend time, and anti-aliasing leaves blended
// pixels along edges. desktop_tests is also built when the desktop library is not; without the
// GL headers this file is empty.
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
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/support/OffscreenTest.h"

using namespace engine;

namespace {

constexpr int kViewSize = 160;

int Sum(glm::u8vec4 p) {
    return p.r + p.g + p.b;
}

class SceneLookTest : public test::Offscreen<test::EngineTest> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenOffscreen(kViewSize, kViewSize);
        if (HasFatalFailure()) return;
        renderer_ = std::make_unique<Renderer>();
    }
    void TearDown() override {
        renderer_.reset();
        Offscreen::TearDown();
    }
    Camera& MakeCamera(const char* name, const glm::vec3& position, const glm::vec3& target) {
        GameObject& go = CreateGameObject(name);
        go.transform().SetPosition(position);
        go.transform().LookAt(target);
        return go.AddComponent<Camera>();
    }
    GameObject& MakeShape(const char* mesh, Color c, const glm::vec3& position,
                          const glm::vec3& scale = glm::vec3(1.0f)) {
        GameObject& go = CreateGameObject(mesh);
        go.transform().SetPosition(position);
        go.transform().SetLocalScale(scale);
        go.AddComponent<MeshFilter>().mesh = MakeBuiltinMesh(mesh);
        auto m = std::make_shared<Material>(mesh, c);
        m->smoothness = 0.0f;
        go.AddComponent<MeshRenderer>().SetSharedMaterial(m);
        return go;
    }
    void Sun(const glm::vec3& euler) {
        GameObject& sun = CreateGameObject("Sun");
        sun.transform().SetEulerAngles(euler);
        sun.AddComponent<Light>();
    }
    glm::u8vec4 At(const Camera& cam, const glm::vec3& world) {
        const glm::vec3 s = cam.WorldToScreenPoint(world);
        return gl_->Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    void Draw() {
        gl_->Bind();
        renderer_->Render(kViewSize, kViewSize);
    }
    std::unique_ptr<Renderer> renderer_;
};

// A box held above the ground under a high sun: the ground right below it is darker than the
// ground beside it, by about the shadow's strength; with shadows off the two match. A flat card
// facing the sun (an open mesh, one face) casts as well as the closed box does. A box that casts
// no shadow, or ground that takes none, leaves the ground even.
TEST_F(SceneLookTest, TheSunsShadowDarkensTheGroundUnderABox) {
    Camera& cam = MakeCamera("Camera", {0, 6, -8}, {0, 0, 0});
    Sun({85, 0, 0});
    GameObject& ground = MakeShape("plane", {0.9f, 0.8f, 0.6f}, {0, 0, 0}, {40, 1, 40});
    GameObject& box = MakeShape("box", {0.8f, 0.2f, 0.2f}, {0, 1.5f, 0});
    GameObject& card = MakeShape("plane", {0.2f, 0.2f, 0.8f}, {0, 1.5f, 0}, {1.2f, 1, 1.2f});
    struct Case {
        bool shadows;
        float strength;
        bool byCard;
        bool casts = true, receives = true;
    } cases[] = {{true, 0.6f, false}, {true, 1.0f, false},        {false, 0.6f, false},
                 {true, 1.0f, true},  {true, 1.0f, false, false}, {true, 1.0f, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shadows " << c.shadows << ", strength " << c.strength
                                        << (c.byCard ? ", a card" : ", a box") << ", casts "
                                        << c.casts << ", received " << c.receives);
        RenderSettings::shadows = c.shadows;
        RenderSettings::shadowStrength = c.strength;
        box.SetActive(!c.byCard);
        card.SetActive(c.byCard);
        box.GetComponent<MeshRenderer>()->castShadows = c.casts;
        ground.GetComponent<MeshRenderer>()->receiveShadows = c.receives;
        Draw();
        const int under = Sum(At(cam, {0, 0, 0}));
        const int open = Sum(At(cam, {2.5f, 0, 0}));
        if (c.shadows && c.casts && c.receives) {
            EXPECT_LT(under, open * (1.0f - c.strength * 0.3f)) << under << " vs " << open;
            EXPECT_GT(renderer_->lastStats().shadowCasters, 0);
        } else {
            EXPECT_NEAR(under, open, 12);
        }
    }
}

// Sampling the previous picture's map (live play on a software rasteriser): the first picture
// already has its shadow, a box that moves leaves its shadow where it was for exactly one
// picture, and a picture after one without shadows uses its own map again.
TEST_F(SceneLookTest, ShadowsFromTheLastPictureTrailAMoveByOnePicture) {
    Camera& cam = MakeCamera("Camera", {0, 6, -8}, {0, 0, 0});
    Sun({85, 0, 0});
    MakeShape("plane", {0.9f, 0.8f, 0.6f}, {0, 0, 0}, {40, 1, 40});
    GameObject& box = MakeShape("box", {0.8f, 0.2f, 0.2f}, {-1.5f, 1.5f, 0});
    renderer_->shadowsFromLastPicture = true;
    auto shaded = [&](float x) {
        return Sum(At(cam, {x, 0, 0})) < Sum(At(cam, {0, 0, 3.5f})) * 0.85f;
    };
    struct Step {
        float boxX;
        bool shadows;
        bool left, right;  // shadow under x -1.5 / x 1.5 after the picture
    } steps[] = {
        {-1.5f, true, true, false},    // first picture: its own map
        {1.5f, true, true, false},     // moved: the last picture's shadow
        {1.5f, true, false, true},     // caught up
        {-1.5f, false, false, false},  // shadows off
        {-1.5f, true, true, false},    // back on: its own map again, not the stale one
    };
    int n = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(testing::Message() << "picture " << ++n);
        box.transform().SetPosition({st.boxX, 1.5f, 0});
        RenderSettings::shadows = st.shadows;
        Draw();
        EXPECT_EQ(shaded(-1.5f), st.left);
        EXPECT_EQ(shaded(1.5f), st.right);
    }
}

// Looking out over the sea: the top of the picture is the sky's top colour side of the
// gradient, just above the horizon it is paler, and the sea fades into the fog colour towards
// the horizon. Fog takes a far box nearer its colour than a near one.
TEST_F(SceneLookTest, SkyGradesUpFromTheHorizonAndFogTakesTheDistance) {
    Camera& cam = MakeCamera("Camera", {0, 4, 0}, {0, 4, 10});
    cam.fieldOfView = 60;
    Sun({50, -30, 0});
    const Color red{0.9f, 0.1f, 0.1f};
    MakeShape("box", red, {-1.5f, 4, 12}, glm::vec3(1.5f));
    MakeShape("box", red, {30, 4, 200}, glm::vec3(25.0f));
    Draw();
    const glm::u8vec4 top = gl_->Pixel(kViewSize / 2, kViewSize - 2);
    const glm::u8vec4 nearHorizon = At(cam, {0, 10, 1000});
    const glm::u8vec4 seaNear = gl_->Pixel(kViewSize / 2, 2);
    const glm::u8vec4 seaFar = At(cam, {0, RenderSettings::groundHeight, 600});
    EXPECT_GT(top.b, top.r + 60) << "a deep blue top";
    EXPECT_GT(Sum(nearHorizon), Sum(top) + 60) << "paler towards the horizon";
    const Color& fog = RenderSettings::fogColor;
    const glm::ivec3 fogPx(fog.r * 255, fog.g * 255, fog.b * 255);
    auto distance = [&](glm::u8vec4 p) {
        return std::abs(p.r - fogPx.r) + std::abs(p.g - fogPx.g) + std::abs(p.b - fogPx.b);
    };
    EXPECT_LT(distance(seaFar), distance(seaNear)) << "the sea fades into the fog";
    const glm::u8vec4 nearBox = At(cam, {-1.5f, 4, 11.2f});
    const glm::u8vec4 farBox = At(cam, {30, 4, 187.4f});
    EXPECT_GT(nearBox.r, nearBox.g + 120) << "a near box keeps its red";
    EXPECT_LT(distance(farBox), distance(nearBox) / 2) << "a far one is mostly fog";

    // A camera with nothing to draw keeps its plain background: no sky over a loading screen.
    cam.backgroundColor = {1, 0, 1, 1};
    cam.transform().LookAt({0, 100, 0.01f});  // straight up, away from every box
    Draw();
    const glm::u8vec4 plain = gl_->Pixel(kViewSize / 2, kViewSize / 2);
    EXPECT_TRUE(plain.r > 250 && plain.g < 5 && plain.b > 250);
}

// The camera that fills the picture changes: the drawn view starts at the old camera's, is
// between the two halfway through the blend time and is the new camera's once it has passed.
// With a blend time of 0 the change cuts.
TEST_F(SceneLookTest, ACameraChangeEasesInOverTheBlendTime) {
    MakeShape("box", {0.8f, 0.2f, 0.2f}, {0, 0.5f, 0});
    Camera& a = MakeCamera("A", {0, 3, -6}, {0, 0.5f, 0});
    Camera& b = MakeCamera("B", {6, 3, 0}, {0, 0.5f, 0});
    b.depth = 1;
    const glm::mat4 viewA = a.projectionMatrix() * a.worldToCameraMatrix();
    const glm::mat4 viewB = b.projectionMatrix() * b.worldToCameraMatrix();
    auto drawn = [&] { return renderer_->lastPasses().back().worldToClip; };
    auto same = [](const glm::mat4& x, const glm::mat4& y) {
        for (int c = 0; c < 4; ++c)
            if (glm::length(x[c] - y[c]) > 1e-3f) return false;
        return true;
    };
    for (float seconds : {0.5f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "blend " << seconds << " s");
        renderer_->cameraBlendSeconds = seconds;
        b.gameObject().SetActive(false);
        Time::time = 10.0f;
        Draw();
        Time::time = 10.1f;
        Draw();
        ASSERT_TRUE(same(drawn(), viewA));
        b.gameObject().SetActive(true);
        Time::time = 10.2f;
        Draw();
        if (seconds > 0.0f) {
            EXPECT_TRUE(renderer_->blending());
            EXPECT_TRUE(same(drawn(), viewA)) << "starts where the picture was";
            Time::time = 10.45f;
            Draw();
            EXPECT_FALSE(same(drawn(), viewA));
            EXPECT_FALSE(same(drawn(), viewB));
            Time::time = 10.75f;
            Draw();
        }
        EXPECT_FALSE(renderer_->blending());
        EXPECT_TRUE(same(drawn(), viewB));
    }
}

// Along a box's silhouette against the plain background, multisampling and the edge filter each
// leave pixels between the two colours; without either every pixel is one or the other. The edge
// filter leaves the flat face inside the silhouette as it was.
TEST_F(SceneLookTest, AntiAliasingBlendsEdgePixels) {
    RenderSettings::skybox = false;
    Camera& cam = MakeCamera("Camera", {0, 0, -5}, {0, 0, 0});
    cam.backgroundColor = {0, 0, 0, 1};
    GameObject& box = MakeShape("box", {1, 1, 1}, {0, 0, 0}, glm::vec3(2.0f));
    box.transform().SetEulerAngles({0, 0, 20});  // slanted edges
    using AA = Renderer::AntiAliasing;
    struct Case {
        AA method;
        int samples;
        bool blends;
    } cases[] = {{AA::Multisample, 4, true},
                 {AA::EdgeFilter, 0, true},
                 {AA::Multisample, 0, false},
                 {AA::None, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "method " << static_cast<int>(c.method) << ", " << c.samples << " samples");
        renderer_->antiAliasing = c.method;
        renderer_->msaaSamples = c.samples;
        Draw();
        const int face = gl_->Pixel(kViewSize / 2, kViewSize / 2).r;  // the flat-lit front face
        ASSERT_GT(face, 60);
        const std::vector<uint8_t> px = gl_->ReadPixels();
        int between = 0, offFace = 0;
        for (size_t i = 0; i < px.size(); i += 4) {
            if (px[i] > 10 && px[i] < face - 10) ++between;
            const int x = static_cast<int>(i / 4) % kViewSize,
                      y = static_cast<int>(i / 4) / kViewSize;
            if (std::abs(x - kViewSize / 2) < 12 && std::abs(y - kViewSize / 2) < 12 &&
                std::abs(px[i] - face) > 2)
                ++offFace;
        }
        EXPECT_EQ(offFace, 0) << "the face's inside stays flat";
        if (c.blends) {
            EXPECT_GT(between, 40);
        } else {
            EXPECT_LT(between, 5);
        }
    }
}

}  // namespace

#endif
