/*
 * Reads the framebuffer, encodes the pixels as PNG in memory, then writes the finished bytes to
 * disk in one go. An empty read-back or a failed encoding returns false before the file is
 * touched.
 */
#include "engine/host/Screenshot.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"

namespace engine {

bool Screenshot::Write(const std::filesystem::path& file, int width, int height, GLenum buffer) {
    const std::vector<uint8_t> pixels = ReadPictureTopDown(width, height, buffer);
    if (pixels.empty()) return false;
    std::string png;
    // The encoder takes a plain function pointer, so the lambda captures nothing and gets the
    // string through the context argument.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
    };
    // Four bytes a pixel with no row padding, so a row is width * 4 bytes.
    if (!stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4))
        return false;
    return WriteFileAtomic(file, png);
}

std::filesystem::path Screenshot::DefaultPath() {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return DataFolder::File(fmt::format("screenshot-{:%Y%m%d-%H%M%S}.png", now));
}

}  // namespace engine
