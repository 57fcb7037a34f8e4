// Camera: a view of the scene and the conversions between world, viewport and screen points.
//
// Frames. World and camera space are the game's left-handed frame: x right, y up, z forward;
// the camera looks along its own +z. Screen points are pixels of the current Screen size with
// the origin at the bottom-left; viewport points are fractions 0..1 of the camera's own rect.
// The z of a screen or viewport point is the distance along the view direction (camera-space
// z), so ScreenToWorldPoint({x, y, 10}) is the point 10 units in front of the camera under that
// pixel.
//
// Matrices. worldToCameraMatrix maps world to camera space (+z forward, no mirror) and ignores
// the transform's scale. projectionMatrix maps camera space straight to OpenGL clip space
// (w = camera z, NDC z from -1 at the near plane to +1 at the far plane), so the renderer uses
// projectionMatrix * worldToCameraMatrix as is; front faces stay counter-clockwise on screen.
//
// Which cameras draw: allCameras() lists the enabled cameras of active objects, lowest depth
// first (creation order on ties), which is the order the renderer draws them in. main() is the
// first such camera whose object is tagged "MainCamera". Cameras keep themselves in a small
// registry, so neither call walks the scene. cullingMask says which object layers it draws, the
// world-space canvases among them (bit n for layer n; -1, every bit, by default).
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// What a camera clears before drawing: colour and depth, depth only (an overlay camera), or
// nothing.
enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

}  // namespace engine

MAKIRUN_ENUM(engine::CameraClearFlags, SolidColor, Depth, Nothing)

namespace engine {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float depth = 0.0f;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the vertical extent, world units
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Bit n set: the camera draws objects on layer n. All layers by default.
    int cullingMask = -1;
    // Whether a culling mask takes objects on `layer` (layers outside 0..31 are never drawn).
    static bool MaskShows(int mask, int layer) {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u);
    }
    bool DrawsLayer(int layer) const { return MaskShows(cullingMask, layer); }

    static Camera* main();
    static std::vector<Camera*> allCameras();
    // Game time at which this camera was made (a level's cameras are made with the level).
    float createdAt() const { return createdAt_; }

    // The camera's rect in pixels of the current screen (clamped to the screen).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the point (z is ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

    static void Describe(TypeBuilder<Camera>& t) {
        t.Field("depth", &Camera::depth)
            .Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("rect", &Camera::rect)
            .Field("orthographic", &Camera::orthographic)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("clearFlags", &Camera::clearFlags)
            .Field("backgroundColor", &Camera::backgroundColor)
            .Field("cullingMask", &Camera::cullingMask);
    }

private:
    float createdAt_ = 0.0f;
};

}  // namespace engine
