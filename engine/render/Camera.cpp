/*
 * Implements the camera registry, the pixel rectangle and the conversions between world, viewport
 * and screen points. Constructors and destructors maintain a shared list, which main() and
 * allCameras() filter on every call. World points go through the view and projection matrices to
 * viewport fractions, then through pixelRect() to pixels; the reverse path undoes the same steps.
 * Nothing is cached, so a change to the transform, screen size or lens fields shows in the next
 * call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

MAKIRUN_COMPONENT(engine::Camera, "Camera")

namespace engine {

namespace {

// Every constructed camera, in construction order; a camera leaves it in its destructor.
// Never freed: cameras still in the scene when the program exits are destroyed by the scene's
// own static teardown, which may run after a function-local static would already be gone.
std::vector<Camera*>& Registry() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

}  // namespace

Camera::Camera() : createdAt_(Time::time) {
    Registry().push_back(this);
}

Camera::~Camera() {
    std::erase(Registry(), this);
}

// Picks the lowest CreationOrder among enabled cameras with the tag, whatever their depth; null
// when there is none.
Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera"))
            if (!best || c->CreationOrder() < best->CreationOrder()) best = c;
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        // std::sort is not stable, so ties in depth need the explicit second key to keep the order
        // fixed.
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->CreationOrder() < b->CreationOrder();
    });
    return out;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    // Edges are clamped rather than the size, so an overhanging rect loses its outside part: x
    // -0.25 with width 0.5 leaves 0 to 0.25 of the screen.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

int Camera::pixelWidth() const {
    // Fractions are cut off: half of a 1281 pixel screen is 640.
    return static_cast<int>(pixelRect().width);
}

int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height);
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty rect gets aspect 1, which avoids a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Inverts cameraToWorldMatrix() by undoing the translation first and the rotation second. The
    // two must change together, or converting a point there and back would drift.
    return glm::mat4_cast(glm::inverse(t.rotation())) *
           glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // Size 5 at aspect 2 shows 20 units across and 10 up.
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // A point in the camera's own plane has no projection; keep it finite.
    const float w = clip.w != 0.0f ? clip.w : 1e-20f;
    // Maps -1..1 to 0..1. The third value is the view distance, not clip depth, because
    // ViewportToWorldPoint needs it to find the point again.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    glm::vec3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    } else {
        // Half the picture's height at distance 1. At 60 degrees it is about 0.577, so the top
        // edge at distance 10 lies about 5.77 above the axis. At distance 0 every viewport point
        // falls on the camera itself.
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        view = {nx * t * aspect() * v.z, ny * t * v.z, v.z};
    }
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(view, 1.0f));
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const Rect r = pixelRect();
    // A rect without width or height yields 0 instead of dividing by zero.
    return {r.width != 0.0f ? (s.x - r.x) / r.width : 0.0f,
            r.height != 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& v) const {
    // Unprojecting at both planes serves both projections: the rays run parallel when orthographic
    // and spread out in perspective.
    const glm::vec3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    const glm::vec3 farPoint = ViewportToWorldPoint({v.x, v.y, farClipPlane});
    const glm::vec3 d = farPoint - nearPoint;
    const float len = glm::length(d);
    // Coinciding planes leave no direction to normalise, so the camera's forward stands in.
    return {nearPoint, len > 0.0f ? d / len : transform().forward()};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
