/*
 * Measures text from advance widths read out of the font files. Queries go through FontTable,
 * which fills a face's table on first use and serves later calls from memory; Width decodes UTF-8,
 * sums advances in font units and scales the sum once. The folder and both tables share one
 * process-wide state, so changing the folder drops the tables. That state has no locking, so calls
 * must not overlap between threads.
 */
#include "engine/ui/FontMetrics.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <stb_truetype.h>

#include "engine/app/Debug.h"
#include "engine/time/Engine.h"

namespace engine {

namespace {

// What layout reads of a face, taken from its file once.
struct FontFaceTable {
    int unitsPerEm = 0;
    int ascent = 0, descent = 0, lineGap = 0;
    int16_t ascii[95];    // U+0020 to U+007E
    int16_t latin1[96];   // U+00A0 to U+00FF
    int16_t ellipsis;     // U+2026
    int16_t euro;         // U+20AC
    int16_t replacement;  // U+FFFD, what every other character measures as
};

constexpr const char* kSourceFontFolder = MAKIRUN_SOURCE_CONTENT_DIR "/fonts";

struct FontState {
    std::filesystem::path folder = kSourceFontFolder;
    // Null means not read yet.
    std::unique_ptr<FontFaceTable> faces[2];  // by FontFace, read on first use
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
FontState& FontFolderState() {
    static FontState state;
    return state;
}

// The file is mapped, not read: of its 700 KB only the few pages of the tables looked up are
// touched, which keeps the first text of a run from costing a read of the whole face.
class MappedFontFile {
public:
    // Does not throw: a failed open, stat or map, or an empty file, leaves data_ null for the
    // caller to test.
    explicit MappedFontFile(const std::filesystem::path& file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p =
                ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                data_ = static_cast<const unsigned char*>(p);
                size_ = static_cast<size_t>(st.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFontFile() {
        if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
    }
    // A copy would unmap the same range twice.
    MappedFontFile(const MappedFontFile&) = delete;
    MappedFontFile& operator=(const MappedFontFile&) = delete;
    const unsigned char* data() const { return data_; }

private:
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
};

// The parser's info points into the mapped bytes, which go away on return, so everything needed
// later is copied into the table.
std::unique_ptr<FontFaceTable> ReadFontFace(const std::filesystem::path& file) {
    const MappedFontFile ttf(file);
    stbtt_fontinfo info;
    if (!ttf.data() || !stbtt_InitFont(&info, ttf.data(), 0))
        throw std::runtime_error(
            fmt::format("ui: cannot read the font {}; text cannot be laid out", file.string()));
    auto t = std::make_unique<FontFaceTable>();
    // The scale for one pixel per em is 1 / unitsPerEm. Its inverse gives the units back, and
    // rounding removes float error: 1/1000 becomes 1000.
    t->unitsPerEm =
        static_cast<int>(std::lround(1.0f / stbtt_ScaleForMappingEmToPixels(&info, 1.0f)));
    stbtt_GetFontVMetrics(&info, &t->ascent, &t->descent, &t->lineGap);
    auto advance = [&info](int c) {
        int width = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, c, &width, &bearing);
        return static_cast<int16_t>(width);
    };
    for (int c = 0x20; c < 0x7F; ++c) t->ascii[c - 0x20] = advance(c);
    for (int c = 0xA0; c <= 0xFF; ++c) t->latin1[c - 0xA0] = advance(c);
    t->ellipsis = advance(0x2026);
    t->euro = advance(0x20AC);
    t->replacement = advance(0xFFFD);
    return t;
}

// The reference holds until SetFontFolder resets the table. If reading throws, the slot stays null
// and the next call tries again.
const FontFaceTable& FontTable(FontFace face) {
    std::unique_ptr<FontFaceTable>& t = FontFolderState().faces[static_cast<int>(face)];
    if (!t) t = ReadFontFace(FontMetrics::FontFile(face));
    return *t;
}

// The transparent comparator lets a string_view be looked up without building a string.
std::set<std::string, std::less<>>& WarnedFonts() {
    static std::set<std::string, std::less<>> names;
    return names;
}

// A reset goes back to the source tree's faces; what was read from them is kept, as the files
// do not change under a running process.
void ResetFonts() {
    WarnedFonts().clear();
    // Skipped when the folder is unchanged, since setting it would discard the tables.
    if (FontFolderState().folder != kSourceFontFolder)
        FontMetrics::SetFontFolder(kSourceFontFolder);
}

[[maybe_unused]] const bool g_fontsResetHooked = (Engine::AddResetHook(ResetFonts), true);

}  // namespace

void FontMetrics::SetFontFolder(const std::filesystem::path& folder) {
    FontState& state = FontFolderState();
    state.folder = folder;
    for (auto& face : state.faces) face.reset();
}

std::filesystem::path FontMetrics::FontFile(FontFace face) {
    return FontFolderState().folder /
           (face == FontFace::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

int FontMetrics::UnitsPerEm(FontFace face) {
    return FontTable(face).unitsPerEm;
}

int FontMetrics::Ascent(FontFace face) {
    return FontTable(face).ascent;
}

float FontMetrics::LineHeight(float fontSize) {
    const FontFaceTable& t = FontTable(FontFace::Regular);
    // Descent is negative below the baseline, so subtracting it adds height. Ascent 800, descent
    // -200 and gap 100 at 1000 units per em give 22 for size 20.
    return fontSize * static_cast<float>(t.ascent - t.descent + t.lineGap) /
           static_cast<float>(t.unitsPerEm);
}

int FontMetrics::Advance(char32_t c, FontFace face) {
    const FontFaceTable& t = FontTable(face);
    if (c >= 0x20 && c < 0x7F) return t.ascii[c - 0x20];
    if (c >= 0xA0 && c <= 0xFF) return t.latin1[c - 0xA0];
    switch (c) {
        case U'\u2026':
            return t.ellipsis;
        case U'\u20AC':
            return t.euro;
        case U'\t':
            // A tab is a fixed four spaces wide, not an advance to a tab stop; ascii[0] is the
            // space.
            return 4 * t.ascii[0];
        default:
            return t.replacement;
    }
}

float FontMetrics::Width(std::string_view utf8, float fontSize, FontFace face) {
    // Summing whole units avoids rounding per character: three advances of 500 at size 20 and 1000
    // units per em give 30. Empty text gives 0 but still loads the face.
    int units = 0;
    for (size_t i = 0; i < utf8.size();) units += Advance(NextCodepoint(utf8, i), face);
    return static_cast<float>(units) * fontSize / static_cast<float>(UnitsPerEm(face));
}

// Names must match exactly, case included; on false, face is left as it was.
bool FontMetrics::FindFace(std::string_view fontName, FontFace& face) {
    if (fontName == kRegularName) {
        face = FontFace::Regular;
        return true;
    }
    if (fontName == kBoldName) {
        face = FontFace::Bold;
        return true;
    }
    return false;
}

FontFace FontMetrics::FaceOf(std::string_view fontName) {
    FontFace face = FontFace::Regular;
    if (FindFace(fontName, face)) return face;
    auto& warned = WarnedFonts();
    // The name is remembered so that repeated layout of the same text does not flood the log.
    if (warned.find(fontName) == warned.end()) {
        warned.emplace(fontName);
        Debug::LogWarning(
            fmt::format("ui: no font \"{}\" (the fonts are \"{}\" and \"{}\"); its "
                        "texts are drawn in {}",
                        fontName, kRegularName, kBoldName, kRegularName));
    }
    return FontFace::Regular;
}

// Needs i < s.size() and moves i past at least one byte, which is what ends the loop in Width. For
// E2 82 AC the lead byte leaves 2, the next makes 0x82, the last 0x20AC, the euro sign.
char32_t FontMetrics::NextCodepoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = b;
    if (b >= 0xF0) {
        extra = 3;
        c = b & 0x07;
    } else if (b >= 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if (b >= 0xC0) {
        extra = 1;
        c = b & 0x1F;
    }
    ++i;
    // A sequence cut off by the end of the text stops there, without reading past it.
    for (int k = 0; k < extra && i < s.size(); ++k, ++i)
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return c;
}

}  // namespace engine
