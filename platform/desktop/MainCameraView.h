// MainCameraView: the main camera's clip transform and pixel viewport, for drawing world-space
// UI. Its own file because the camera's Rect and the UI's Rect are different types of the same
// name: no source file can include both Camera.h and RectTransform.h.
#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace platform {

struct MainCameraView {
    glm::mat4 worldToClip{1.0f};
    int x = 0, y = 0, width = 0, height = 0;  // pixels

    // Empty when no camera is tagged "MainCamera" or it draws into no pixels.
    static std::optional<MainCameraView> Get();
};

}  // namespace platform
