// Screenshot: the picture in the bound read framebuffer as a PNG file.
//
// Rows are read bottom-up (GL order) and written top-down; alpha is forced opaque, since a
// camera's clear colour may carry alpha that means nothing on screen. The file is written whole
// through WriteFileAtomic, so a viewer never sees half a PNG.
#pragma once

#include <epoxy/gl.h>

#include <filesystem>

namespace engine {

struct Screenshot {
    // `buffer` is GL_BACK for a window (read before the swap), GL_COLOR_ATTACHMENT0 for an FBO.
    static bool Write(const std::filesystem::path& file, int width, int height,
                      GLenum buffer = GL_BACK);
    // "screenshot-<UTC time>.png" in the data folder.
    static std::filesystem::path DefaultPath();
};

}  // namespace engine
