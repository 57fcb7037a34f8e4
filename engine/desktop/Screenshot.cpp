/*
 * Copies the framebuffer's pixels into memory, turns them into a top-down opaque image, encodes
 * that as PNG in a string and hands the whole string to WriteFileAtomic. It needs a current GL
 * context on the calling thread.
 */
#include "engine/desktop/Screenshot.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"

namespace engine {

bool Screenshot::Write(const std::filesystem::path& file, int width, int height, GLenum buffer) {
    if (width <= 0 || height <= 0) return false;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
    glReadBuffer(buffer);
    // Rows are packed without padding, matching the row size computed above. This and the read
    // buffer choice stay set after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<uint8_t> flipped(pixels.size());
    // With a height of 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<size_t>(height - 1 - y) * row],
                    &pixels[static_cast<size_t>(y) * row], row);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;

    std::string png;
    // Captures nothing, so it converts to the plain function pointer stb expects; the string
    // arrives through context.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(),
                                static_cast<int>(row)))
        return false;
    return WriteFileAtomic(file, png);
}

std::filesystem::path Screenshot::DefaultPath() {
    // Floored so that %S prints whole seconds; two calls within one second give the same name.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return DataFolder::File(fmt::format("screenshot-{:%Y%m%d-%H%M%S}.png", now));
}

}  // namespace engine
