/*
 * Copies the current read framebuffer into client memory, flips it through a second buffer, and
 * leaves the read buffer and pack alignment changed.
 */
#include "engine/gl/PictureReadBack.h"

#include <cstring>

namespace engine {

std::vector<uint8_t> ReadPictureTopDown(int width, int height, GLenum buffer) {
    if (width <= 0 || height <= 0) return {};
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
    glReadBuffer(buffer);
    // A pack alignment of 8 left by other code would pad 12-byte rows (width 3) to 16 and overrun
    // the tightly sized vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<size_t>(height - 1 - y) * row],
                    &pixels[static_cast<size_t>(y) * row], row);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return flipped;
}

}  // namespace engine
