// PictureReadBack: the picture in a framebuffer's colour buffer as RGBA8 bytes, top row first.
//
// Rows are read bottom-up (GL order) and handed back top-down, as image files and people read
// them; alpha is forced opaque, since a camera's clear colour may carry alpha that means nothing
// on screen. Writing a file of it is the host's business (engine/host/Screenshot).
//
// Room engine/gl: drawing on whatever GL context is current (the prelude's target); it knows
// no window and includes no SDL.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine {

// `buffer` is GL_BACK for a window (read before the swap), GL_COLOR_ATTACHMENT0 for an FBO.
// Empty for an empty size.
std::vector<uint8_t> ReadPictureTopDown(int width, int height, GLenum buffer);

}  // namespace engine
