// FontMetrics: how wide text is in the game's two faces, DejaVu Sans and DejaVu Sans Bold,
// without loading a font.
//
// Text layout (wrapping, alignment, best fit, preferred sizes) needs advance widths only, and
// needs them in headless runs and tests; the engine library does not link a font rasteriser (the
// desktop renderer does, to draw glyphs). So the advances of the printable Latin-1 range are kept
// here as one table per face; other characters measure as the face's replacement glyph. Kerning
// is not applied. Both faces share their vertical metrics, so line heights do not depend on the
// face. A Text names its face by `font`; a name that is neither face lays out and draws as the
// regular one, and says so once per name in the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

enum class FontFace { Regular, Bold };

class FontMetrics {
public:
    static constexpr int kUnitsPerEm = 2048;
    static constexpr int kAscent = 1901;
    static constexpr int kDescent = -483;
    static constexpr int kLineGap = 0;
    static constexpr std::string_view kRegularName = "DejaVu Sans";
    static constexpr std::string_view kBoldName = "DejaVu Sans Bold";

    static int Advance(char32_t c, FontFace face = FontFace::Regular);
    static float Width(std::string_view utf8, float fontSize, FontFace face = FontFace::Regular);
    static float LineHeight(float fontSize) {
        return fontSize * static_cast<float>(kAscent - kDescent + kLineGap) /
               static_cast<float>(kUnitsPerEm);
    }
    static char32_t NextCodepoint(std::string_view s, size_t& i);

    // The face a font name stands for; false when the name is not one of the two.
    static bool FindFace(std::string_view fontName, FontFace& face);
    // The face a Text with this font draws in: an unknown name falls back to the regular face,
    // with one warning per name for the process (until the engine resets).
    static FontFace FaceOf(std::string_view fontName);
    static std::string_view NameOf(FontFace face) {
        return face == FontFace::Bold ? kBoldName : kRegularName;
    }
};

}  // namespace engine
