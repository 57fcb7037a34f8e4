/*
 * Checks how a camera maps points between world, screen and viewport space, and how the engine
 * picks and orders cameras. The projection tests build a camera, take expected points from its own
 * axes or from simple trigonometry, and convert them one way or there and back. Screen points are
 * in pixels with y growing upwards, and their z is the distance along the view direction. The
 * expected pixel values rest on a 1080 by 1920 screen, so a changed screen size moves them. The
 * last two tests project nothing and look only at tags, depths and the enabled and active states.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

using test::ExpectNear;

class CameraTest : public test::EngineTest {
protected:
    // A camera at a pose that is neither the origin nor axis-aligned.
    Camera& PosedCamera(const char* name = "Cam") {
        GameObject& go = CreateGameObject(name);
        go.transform().SetPosition({3.0f, 5.0f, -4.0f});
        // Pitch and yaw are both set, so tests using this camera state expected points through its
        // forward, right and up, not through world axes.
        go.transform().SetEulerAngles({20.0f, 30.0f, 0.0f});
        return go.AddComponent<Camera>();
    }
    // The pose is left at its default because the tests using this only ask which cameras are
    // chosen and in what order. Equal depths are allowed and serve to test ties.
    Camera& TaggedCamera(const char* name, const char* tag, float depth = 0.0f) {
        GameObject& go = CreateGameObject(name);
        go.tag = tag;
        Camera& c = go.AddComponent<Camera>();
        c.depth = depth;
        return c;
    }

private:
};

TEST_F(CameraTest, ViewAxisProjectsToScreenCentreAndOffsetsToTheirSide) {
    Camera& cam = PosedCamera();
    const Transform& t = cam.transform();
    const glm::vec3 onAxis = t.position() + t.forward() * 10.0f;
    // The centre is half of 1080 by 1920, and z gives back the ten units walked along forward.
    ExpectNear(cam.WorldToScreenPoint(onAxis), {540.0f, 960.0f, 10.0f}, 1e-2f);

    const glm::vec3 right = cam.WorldToScreenPoint(onAxis + t.right());
    // The one-pixel margin keeps rounding from passing as movement. The real shift is far larger:
    // at depth 10 half the view height is about 5.77 units over 960 pixels, so one unit is about
    // 166 pixels.
    EXPECT_GT(right.x, 540.0f + 1.0f);
    EXPECT_NEAR(right.y, 960.0f, 1e-2f);
    const glm::vec3 up = cam.WorldToScreenPoint(onAxis + t.up());
    EXPECT_GT(up.y, 960.0f + 1.0f);
    EXPECT_NEAR(up.x, 540.0f, 1e-2f);
}

TEST_F(CameraTest, PerspectiveProjectionMatchesTheFieldOfView) {
    // At the origin looking along +z: a point at the top edge of the vertical field of view lands
    // on the top row, and x scales by the aspect of a portrait screen.
    Camera& cam = CreateGameObject("Cam").AddComponent<Camera>();
    // Half of a 60 degree vertical field of view is 30 degrees, so at depth 10 the top edge is 10
    // * tan(30), about 5.77 units up. The default camera must have that field of view for the
    // numbers below to hold.
    const float d = 10.0f, halfH = d * std::tan(glm::radians(30.0f));
    ExpectNear(cam.WorldToScreenPoint({0.0f, halfH, d}), {540.0f, 1920.0f, d}, 1e-2f);
    const float halfW = halfH * 1080.0f / 1920.0f;
    // Half of the half-width lands three quarters across: 540 + 270 = 810.
    ExpectNear(cam.WorldToScreenPoint({halfW * 0.5f, 0.0f, d}), {810.0f, 960.0f, d}, 1e-2f);
    ExpectNear(cam.WorldToViewportPoint({-halfW, -halfH, d}), {0.0f, 0.0f, d}, 1e-5f);
}

TEST_F(CameraTest, LeftHandedFrameTurningRightLooksAlongPlusX) {
    Camera& cam = CreateGameObject("Cam").AddComponent<Camera>();
    cam.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    ExpectNear(cam.WorldToScreenPoint({10.0f, 0.0f, 0.0f}), {540.0f, 960.0f, 10.0f}, 1e-2f);
    // Facing +x with y up, -z is on the right hand.
    EXPECT_GT(cam.WorldToScreenPoint({10.0f, 0.0f, -1.0f}).x, 541.0f);
    // Behind the camera the distance along the view is negative.
    EXPECT_LT(cam.WorldToScreenPoint({-5.0f, 0.0f, 0.0f}).z, 0.0f);
}

TEST_F(CameraTest, ScreenViewportAndWorldRoundTrip) {
    Camera& cam = PosedCamera();
    // The view starts at pixel (270, 192) and is 540 by 1152 pixels, so some points below lie
    // outside it. Screen (0, 0) gives viewport x (0 - 270) / 540 = -0.5, which means the
    // conversions must extrapolate and not clamp, or the round trip would fail.
    cam.rect = {0.25f, 0.1f, 0.5f, 0.6f};
    const glm::vec3 screens[] = {{0.0f, 0.0f, 5.0f},
                                 {1080.0f, 1920.0f, 50.0f},
                                 {123.0f, 456.0f, 7.5f},
                                 {540.0f, 960.0f, 0.3f}};
    for (const glm::vec3& s : screens) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y << "," << s.z);
        const glm::vec3 world = cam.ScreenToWorldPoint(s);
        ExpectNear(cam.WorldToScreenPoint(world), s, 2e-2f);
        // z is the distance along the view direction, not from the eye.
        EXPECT_NEAR(glm::dot(world - cam.transform().position(), cam.transform().forward()), s.z,
                    1e-3f * s.z + 1e-4f);
        const glm::vec3 v = cam.ScreenToViewportPoint(s);
        ExpectNear(cam.ViewportToScreenPoint(v), s, 1e-3f);
        // Going by way of the viewport must reach the same world point as going straight from the
        // screen.
        ExpectNear(cam.ViewportToWorldPoint(v), world, 1e-3f);
        ExpectNear(cam.WorldToViewportPoint(world), v, 1e-4f);
    }
}

TEST_F(CameraTest, ViewportRectPlacesTheViewOnScreen) {
    Camera& cam = CreateGameObject("Cam").AddComponent<Camera>();
    cam.rect = {0.5f, 0.0f, 0.5f, 0.5f};
    EXPECT_EQ(cam.pixelWidth(), 540);
    EXPECT_EQ(cam.pixelHeight(), 960);
    EXPECT_FLOAT_EQ(cam.aspect(), 540.0f / 960.0f);
    // The view covers x 540 to 1080 and y 0 to 960, so its middle is (810, 480) and not the middle
    // of the screen.
    ExpectNear(cam.WorldToScreenPoint({0.0f, 0.0f, 4.0f}), {810.0f, 480.0f, 4.0f}, 1e-2f);
    // The screen's centre pixel is the top left corner of this view, hence viewport (0, 1).
    ExpectNear(cam.ScreenToViewportPoint({540.0f, 960.0f, 1.0f}), {0.0f, 1.0f, 1.0f}, 1e-6f);

    // The conversions follow the current screen size.
    Screen::width = 2000;
    Screen::height = 1000;
    // On the 2000 by 1000 screen the view starts at x 1000 and is 1000 by 500, which puts its
    // centre at (1500, 250). Depth does not depend on the screen size.
    ExpectNear(cam.WorldToScreenPoint({0.0f, 0.0f, 4.0f}), {1500.0f, 250.0f, 4.0f}, 1e-2f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVerticalExtent) {
    Camera& cam = PosedCamera();
    cam.orthographic = true;
    cam.orthographicSize = 5.0f;
    const Transform& t = cam.transform();
    const glm::vec3 top = t.position() + t.forward() * 3.0f + t.up() * 5.0f;
    // Five units up is the full orthographicSize, so the point sits on the top edge, at viewport y
    // 1.
    ExpectNear(cam.WorldToViewportPoint(top), {0.5f, 1.0f, 3.0f}, 1e-4f);
    // Distance does not shrink anything.
    const glm::vec3 farTop = top + t.forward() * 40.0f;
    ExpectNear(cam.WorldToViewportPoint(farTop), {0.5f, 1.0f, 43.0f}, 1e-4f);
    ExpectNear(cam.ViewportToWorldPoint({0.5f, 1.0f, 3.0f}), top, 1e-4f);
    const Ray ray = cam.ScreenPointToRay({100.0f, 200.0f, 0.0f});
    // An off-centre pixel still gives a ray parallel to forward; in perspective it would fan out.
    ExpectNear(ray.direction, t.forward(), 1e-5f);
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneThroughThePixel) {
    Camera& cam = PosedCamera();
    const Transform& t = cam.transform();
    const Ray centre = cam.ScreenPointToRay({540.0f, 960.0f, 0.0f});
    // The origin is on the near plane, not at the eye, so distances measured along a ray start
    // there.
    ExpectNear(centre.origin, t.position() + t.forward() * cam.nearClipPlane, 1e-4f);
    ExpectNear(centre.direction, t.forward(), 1e-5f);

    const glm::vec3 pixel(200.0f, 1500.0f, 0.0f);
    const Ray ray = cam.ScreenPointToRay(pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const glm::vec3 target = cam.ScreenToWorldPoint({pixel.x, pixel.y, 25.0f});
    const glm::vec3 toTarget = target - ray.origin;
    // With a unit direction, the length of this cross product is the target's distance from the
    // ray's line. It is also zero for a point behind the origin, so the dot product below checks
    // that the target lies ahead.
    EXPECT_NEAR(glm::length(glm::cross(toTarget, ray.direction)), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(toTarget, ray.direction), 0.0f);
}

TEST_F(CameraTest, MatricesGiveOpenGlClipSpace) {
    Camera& cam = PosedCamera();
    const Transform& t = cam.transform();
    const glm::mat4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
    auto ndcZ = [&](float d) {
        // Points are taken on the view axis, so d is exactly the depth the clip planes are
        // measured in. The divide by w turns clip space into the -1 to 1 range.
        const glm::vec4 c = vp * glm::vec4(t.position() + t.forward() * d, 1.0f);
        return c.z / c.w;
    };
    EXPECT_NEAR(ndcZ(cam.nearClipPlane), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcZ(cam.farClipPlane), 1.0f, 1e-4f);
    // A point to the camera's right stays right in clip space (no mirror for the renderer).
    const glm::vec4 c = vp * glm::vec4(t.position() + t.forward() * 5.0f + t.right(), 1.0f);
    EXPECT_GT(c.x / c.w, 0.0f);
    // The eye itself must land on the origin of camera space.
    ExpectNear(glm::vec3(cam.worldToCameraMatrix() * glm::vec4(t.position(), 1.0f)), glm::vec3(0),
               1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    TaggedCamera("Plain", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& disabled = TaggedCamera("Disabled", "MainCamera");
    // One camera is switched off by its component and the next by its object; either is enough to
    // be passed over.
    disabled.SetEnabled(false);
    Camera& hidden = TaggedCamera("Hidden", "MainCamera");
    hidden.gameObject().SetActive(false);
    Camera& live = TaggedCamera("Live", "MainCamera");
    EXPECT_EQ(Camera::main(), &live);

    // The level's cameras switch by being shown and hidden.
    hidden.gameObject().SetActive(true);
    // Hidden was created before Live, so it takes over once shown. Creation order decides, not the
    // order of switching on, which is why Disabled wins next.
    EXPECT_EQ(Camera::main(), &hidden);
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &disabled);

    Destroy(disabled.gameObject());
    // Destruction waits for the end of the frame, so a frame must run before the choice falls back
    // to Hidden.
    Frames(1);
    EXPECT_EQ(Camera::main(), &hidden);
}

TEST_F(CameraTest, AllCamerasAreEnabledOnesInDepthOrder) {
    Camera& a = TaggedCamera("A", "Untagged", 2.0f);
    Camera& b = TaggedCamera("B", "Untagged", -1.0f);
    Camera& c = TaggedCamera("C", "Untagged", 0.0f);
    Camera& d = TaggedCamera("D", "Untagged", 0.0f);
    Camera& off = TaggedCamera("Off", "Untagged", 1.0f);
    off.gameObject().SetActive(false);
    // Lower depths come first. C and D tie at 0 and keep their creation order, while Off is left
    // out whatever its depth.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &c, &d, &a}));
    c.depth = 5.0f;
    // Depth is a plain field, so a new value must count at the next call without any notice being
    // given.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &d, &a, &c}));
}

}  // namespace
