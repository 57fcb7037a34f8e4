// Screenshot: the picture in the bound read framebuffer as a PNG file.
//
// The GL room reads the picture back (PictureReadBack: top row first, opaque); this encodes it
// and writes the file whole through WriteFileAtomic, so a viewer never sees half a PNG.
//
// Room engine/host: the window and its devices (SDL, the GL context, OpenAL); it may include
// engine/gl, never the other way round.
#pragma once

#include <filesystem>

#include "engine/gl/PictureReadBack.h"

namespace engine {

struct Screenshot {
    // `buffer` is GL_BACK for a window (read before the swap), GL_COLOR_ATTACHMENT0 for an FBO.
    static bool Write(const std::filesystem::path& file, int width, int height,
                      GLenum buffer = GL_BACK);
    // "screenshot-<UTC time>.png" in the data folder.
    static std::filesystem::path DefaultPath();
};

}  // namespace engine
