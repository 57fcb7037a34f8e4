#include "engine/ui/FontMetrics.h"

#include <fmt/format.h>

#include <set>
#include <string>

#include "engine/app/Debug.h"
#include "engine/time/Engine.h"

namespace engine {

namespace {

// Advance widths in font units of 2048 per em, read from the hmtx tables of DejaVuSans.ttf and
// DejaVuSans-Bold.ttf (Debian's fonts-dejavu-core) with stb_truetype's
// stbtt_GetCodepointHMetrics. desktop_tests reads the installed files again and compares.
struct FaceTable {
    int16_t ascii[95];    // U+0020 to U+007E
    int16_t latin1[96];   // U+00A0 to U+00FF
    int16_t ellipsis;     // U+2026
    int16_t euro;         // U+20AC
    int16_t replacement;  // U+FFFD, what every other character measures as
};

constexpr FaceTable kRegular = {
    {651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
     1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
     2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
     1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
     1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
     1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716},
    {651,  821,  1303, 1303, 1303, 1303, 690,  1024, 1024, 2048, 965,  1253, 1716, 739,
     2048, 1024, 1024, 1716, 821,  821,  1024, 1303, 1303, 651,  1024, 821,  965,  1253,
     1985, 1985, 1985, 1087, 1401, 1401, 1401, 1401, 1401, 1401, 1995, 1430, 1294, 1294,
     1294, 1294, 604,  604,  604,  604,  1587, 1532, 1612, 1612, 1612, 1612, 1612, 1716,
     1612, 1499, 1499, 1499, 1499, 1251, 1239, 1290, 1255, 1255, 1255, 1255, 1255, 1255,
     2011, 1126, 1260, 1260, 1260, 1260, 569,  569,  569,  569,  1253, 1298, 1253, 1253,
     1253, 1253, 1253, 1716, 1253, 1298, 1298, 1298, 1298, 1212, 1300, 1212},
    2048,
    1303,
    2100};

constexpr FaceTable kBold = {
    {713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,
     1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188,
     2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741,
     1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936,  748,  936,  1716, 1024,
     1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362, 702,  2134, 1458, 1407,
     1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716},
    {713,  934,  1425, 1425, 1303, 1425, 748,  1024, 1024, 2048, 1155, 1323, 1716, 850,
     2048, 1024, 1024, 1716, 897,  897,  1024, 1507, 1303, 778,  1024, 897,  1155, 1323,
     2120, 2120, 2120, 1188, 1585, 1585, 1585, 1585, 1585, 1585, 2222, 1503, 1399, 1399,
     1399, 1399, 762,  762,  762,  762,  1716, 1714, 1741, 1741, 1741, 1741, 1741, 1716,
     1741, 1663, 1663, 1663, 1663, 1483, 1511, 1473, 1382, 1382, 1382, 1382, 1382, 1382,
     2146, 1214, 1389, 1389, 1389, 1389, 702,  702,  702,  702,  1407, 1458, 1407, 1407,
     1407, 1407, 1407, 1716, 1407, 1458, 1458, 1458, 1458, 1335, 1466, 1335},
    2048,
    1425,
    2280};

std::set<std::string, std::less<>>& WarnedFonts() {
    static std::set<std::string, std::less<>> names;
    return names;
}

[[maybe_unused]] const bool g_fontsResetHooked =
    (Engine::AddResetHook([] { WarnedFonts().clear(); }), true);

}  // namespace

int FontMetrics::Advance(char32_t c, FontFace face) {
    const FaceTable& t = face == FontFace::Bold ? kBold : kRegular;
    if (c >= 0x20 && c < 0x7F) return t.ascii[c - 0x20];
    if (c >= 0xA0 && c <= 0xFF) return t.latin1[c - 0xA0];
    switch (c) {
        case U'\u2026':
            return t.ellipsis;
        case U'\u20AC':
            return t.euro;
        case U'\t':
            return 4 * t.ascii[0];
        default:
            return t.replacement;
    }
}

float FontMetrics::Width(std::string_view utf8, float fontSize, FontFace face) {
    int units = 0;
    for (size_t i = 0; i < utf8.size();) units += Advance(NextCodepoint(utf8, i), face);
    return static_cast<float>(units) * fontSize / static_cast<float>(kUnitsPerEm);
}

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
    if (warned.find(fontName) == warned.end()) {
        warned.emplace(fontName);
        Debug::LogWarning(
            fmt::format("ui: no font \"{}\" (the fonts are \"{}\" and \"{}\"); its "
                        "texts are drawn in {}",
                        fontName, kRegularName, kBoldName, kRegularName));
    }
    return FontFace::Regular;
}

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
    for (int k = 0; k < extra && i < s.size(); ++k, ++i)
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return c;
}

}  // namespace engine
