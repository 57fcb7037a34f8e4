// FontMetrics: how wide text is in the game's font, DejaVu Sans, without loading the font.
//
// Text layout (wrapping, alignment, preferred sizes) needs advance widths only, and needs them
// in headless runs and tests; the engine library does not link a font rasteriser (the desktop
// renderer does, to draw glyphs). So the advances of the printable Latin-1 range are kept here
// as a table; other characters measure as the font's replacement glyph. Kerning is not applied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

class FontMetrics {
public:
    static constexpr int kUnitsPerEm = 2048;
    static constexpr int kAscent = 1901;
    static constexpr int kDescent = -483;
    static constexpr int kLineGap = 0;

    static int Advance(char32_t c);
    static float Width(std::string_view utf8, float fontSize);
    static float LineHeight(float fontSize) {
        return fontSize * static_cast<float>(kAscent - kDescent + kLineGap) /
               static_cast<float>(kUnitsPerEm);
    }
    static char32_t NextCodepoint(std::string_view s, size_t& i);
};

}  // namespace platform
