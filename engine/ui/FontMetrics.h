// FontMetrics: how wide text is in the game's two faces, DejaVu Sans and DejaVu Sans Bold.
//
// Text layout (wrapping, alignment, best fit, preferred sizes) needs advance widths only, and
// needs them in headless runs and tests as much as in the window. The faces ship with the game
// (content/fonts), and their own files are the one source of the numbers: the renderer bakes
// its glyphs from the same files, so what is drawn measures what the headless model measures.
//
// A face's file is read the first time a text of that face is measured, once for the process
// (a start-up lays out text at once, and must stay quick): the file is mapped, its horizontal
// metrics for the printable Latin-1 range, the ellipsis, the euro sign and the replacement
// character go into a small table, and the mapping is let go; only the pages of the tables
// looked up are ever read, some 50 microseconds a face. Other characters measure
// as the replacement glyph. Kerning is not applied. Both faces share their vertical metrics
// (line heights are the regular face's). A Text names its face by `font`; a name that is neither
// face lays out and draws as the regular one, and says so once per name in the log.
//
// The files are looked up in the font folder: the game sets it to its content folder's `fonts/`
// when it starts; until then it is the source tree's (tests, benchmarks and tools run from it).
// A face that cannot be read throws std::runtime_error naming the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

enum class FontFace { Regular, Bold };

class FontMetrics {
public:
    static constexpr std::string_view kRegularName = "DejaVu Sans";
    static constexpr std::string_view kBoldName = "DejaVu Sans Bold";

    // Where the faces' files are; setting it forgets what was read from the old folder.
    static void SetFontFolder(const std::filesystem::path& folder);
    static std::filesystem::path FontFile(FontFace face);

    // In font units (UnitsPerEm to the em).
    static int Advance(char32_t c, FontFace face = FontFace::Regular);
    static int UnitsPerEm(FontFace face = FontFace::Regular);
    static int Ascent(FontFace face = FontFace::Regular);
    static float Width(std::string_view utf8, float fontSize, FontFace face = FontFace::Regular);
    static float LineHeight(float fontSize);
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
