/*
 * Measures UTF-8 text by summing per-character advances from fixed tables and scaling the sum to
 * the font size. Width drives the work: NextCodepoint decodes one character and moves the index
 * past it, and Advance turns that character into font units. No state is kept, so results depend
 * on the arguments alone.
 */
#include "platform/ui/FontMetrics.h"

namespace platform {

namespace {

// Advance widths of DejaVu Sans (Book), in font units of 2048 per em, read once from
// DejaVuSans.ttf (hmtx table) with stb_truetype.
constexpr int16_t kAscii[95] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716,
};
// Index 0 is U+00A0 and index 95 is U+00FF; Advance relies on that offset.
constexpr int16_t kLatin1[96] = {
    651,  821,  1303, 1303, 1303, 1303, 690,  1024, 1024, 2048, 965,  1253, 1716, 739,  2048, 1024,
    1024, 1716, 821,  821,  1024, 1303, 1303, 651,  1024, 821,  965,  1253, 1985, 1985, 1985, 1087,
    1401, 1401, 1401, 1401, 1401, 1401, 1995, 1430, 1294, 1294, 1294, 1294, 604,  604,  604,  604,
    1587, 1532, 1612, 1612, 1612, 1612, 1612, 1716, 1612, 1499, 1499, 1499, 1499, 1251, 1239, 1290,
    1255, 1255, 1255, 1255, 1255, 1255, 2011, 1126, 1260, 1260, 1260, 1260, 569,  569,  569,  569,
    1253, 1298, 1253, 1253, 1253, 1253, 1253, 1716, 1253, 1298, 1298, 1298, 1298, 1212, 1300, 1212,
};

}  // namespace

int FontMetrics::Advance(char32_t c) {
    // The bounds match the table sizes: 0x20 to 0x7E is 95 entries. 'A' is 0x41, so index 33,
    // which gives 1401.
    if (c >= 0x20 && c < 0x7F) return kAscii[c - 0x20];
    if (c >= 0xA0 && c <= 0xFF) return kLatin1[c - 0xA0];
    switch (c) {
        case U'\u2026':
            return 2048;  // ellipsis
        case U'\u20AC':
            return 1303;  // euro sign
        case U'\t':
            return 4 * kAscii[0];
        default:
            return 2100;  // the font's replacement glyph
    }
}

float FontMetrics::Width(std::string_view utf8, float fontSize) {
    int units = 0;
    // The loop has no increment because NextCodepoint advances i. Units are summed as integers and
    // scaled once: "AB" at size 16 is (1401 + 1405) * 16 / 2048, about 21.9.
    for (size_t i = 0; i < utf8.size();) units += Advance(NextCodepoint(utf8, i));
    return static_cast<float>(units) * fontSize / static_cast<float>(kUnitsPerEm);
}

// Needs i < s.size(). The lead byte gives the number of following bytes, each adding six bits: E2
// 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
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
    // The lead byte is consumed whatever its value, so a caller's loop makes progress; a sequence
    // cut off by the end of the string stops there.
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i)
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return c;
}

}  // namespace platform
