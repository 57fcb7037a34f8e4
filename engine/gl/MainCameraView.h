// MainCameraView: a camera's clip transform and pixel viewport, for drawing world-space UI. Its
// own file because the camera's Rect and the UI's Rect are different types of the same name: no
// source file can include both Camera.h and RectTransform.h.
//
// CameraPass is one camera's share of a picture as the scene renderer draws it: the view it drew
// the scene with (eased between cameras while the picture blends from one to the next), the
// pixels it drew into and the layers it draws. The renderer hands it to whoever draws world-space
// things in the same pass, after the camera's scene and before the next camera's, so they are
// depth-tested against what that camera drew.
//
// Room engine/gl: drawing on whatever GL context is current (the prelude's target); it knows
// no window and includes no SDL.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/render/Camera.h"

namespace engine {

struct MainCameraView {
    glm::mat4 worldToClip{1.0f};
    int x = 0, y = 0, width = 0, height = 0;  // pixels

    // Empty when no camera is tagged "MainCamera" or it draws into no pixels.
    static std::optional<MainCameraView> Get();
};

struct CameraPass {
    glm::mat4 worldToClip{1.0f};
    int x = 0, y = 0, width = 0, height = 0;  // pixels
    int cullingMask = -1;                     // bit n: objects on layer n show
    int picture = 0;                          // the same for every pass of one picture
    // The pass draws into a picture that goes through the renderer's edge filter afterwards:
    // what must stay crisp (text) writes 0 into the alpha channel, which the filter leaves as is.
    bool edgeFiltered = false;

    bool Shows(int layer) const { return Camera::MaskShows(cullingMask, layer); }
};

}  // namespace engine
