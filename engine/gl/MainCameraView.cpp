/*
 * Captures the main camera as one matrix, projection times view so that a world point goes through
 * the view first, and a viewport rounded to whole pixels.
 */
#include "engine/gl/MainCameraView.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

std::optional<MainCameraView> MainCameraView::Get() {
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const Rect r = cam->pixelRect();
    MainCameraView v;
    v.worldToClip = cam->projectionMatrix() * cam->worldToCameraMatrix();
    v.x = static_cast<int>(std::lround(r.x));
    v.y = static_cast<int>(std::lround(r.y));
    v.width = static_cast<int>(std::lround(r.width));
    v.height = static_cast<int>(std::lround(r.height));
    // Tested after rounding, so a width of 0.4 becomes 0 and gives no view.
    if (v.width <= 0 || v.height <= 0) return std::nullopt;
    return v;
}

}  // namespace engine
