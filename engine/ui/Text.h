// Text: a label. Laid out from the advance widths of its font's face (FontMetrics): wrapped at
// spaces to the rectangle's width (unless horizontalOverflow is Overflow), lines placed by
// alignment, and lines below the rectangle dropped (unless verticalOverflow is Overflow). With
// resizeTextForBestFit the size is the largest whole size from resizeTextMinSize to
// resizeTextMaxSize at which the text fits its rectangle both ways (fontSize is then not used),
// or the smallest when none fits. Used on screen and on world-space canvases (labels in the 3D
// scene). The linter refuses a label whose authored text does not fit its rectangle, where the
// file alone decides the rectangle's size (a label that stretches with the screen is measured by
// the tests of its screen instead).
//
// Layout is redone only when something it depends on changes (CachedLayout): drawing a label
// every picture costs a comparison of its settings, not a layout, and allocates nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLine {
    std::string text;
    float width = 0;
    float x = 0;    // left edge, from the rectangle's left
    float top = 0;  // top of the line, downwards from the rectangle's top
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines
    float lineHeight = 0;
    int fontSize = 0;  // the size laid out in (best fit's choice, else the text's fontSize)
    FontFace face = FontFace::Regular;
};

class Text : public Graphic {
public:
    using MarkedKind = Text;
    Text() { MarkKind<Text>(); }
    std::string text;
    std::string font = "DejaVu Sans";
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Layout in a rectangle of the given size (the own RectTransform's when omitted).
    TextLayout Layout(glm::vec2 rectSize) const;
    TextLayout Layout() const;
    // The same, kept from the last call until the text, font, size, alignment, wrapping, line
    // spacing, best-fit settings or the rectangle's size differ from that call's.
    const TextLayout& CachedLayout(glm::vec2 rectSize) const;
    // Changes whenever CachedLayout lays out again; no two layouts of any texts share one, so a
    // drawer keeping glyphs per text can tell a new text at a freed address from the old one.
    uint64_t layoutSerial() const { return cache_.serial; }
    // Width of the text on one line, and height when wrapped to the own rectangle's width, at
    // fontSize.
    float preferredWidth() const;
    float preferredHeight() const;
    // How far the whole text, at the size it is drawn in (best fit's choice) and with no line
    // dropped, reaches past a rectangle of `rectSize` each way; zero where it fits.
    glm::vec2 Overhang(glm::vec2 rectSize) const;

    static void Describe(TypeBuilder<Text>& t);

private:
    // What a layout depends on, besides the rectangle.
    struct LayoutKey {
        std::string text, font;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
        float lineSpacing = 0;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        glm::vec2 size{0.0f};
    };
    // A copied Text lays out afresh: its cache is never shared with the original.
    struct LayoutCache {
        LayoutCache() = default;
        LayoutCache(const LayoutCache&) {}
        LayoutCache& operator=(const LayoutCache&) {
            *this = LayoutCache();
            return *this;
        }
        LayoutCache(LayoutCache&&) = default;
        LayoutCache& operator=(LayoutCache&&) = default;
        bool valid = false;
        uint64_t serial = 0;
        LayoutKey key;
        TextLayout layout;
    };
    bool Matches(const LayoutKey& k, glm::vec2 size) const;
    mutable LayoutCache cache_;
};

}  // namespace engine

MAKIRUN_ENUM(engine::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
             MiddleRight, LowerLeft, LowerCenter, LowerRight)
MAKIRUN_ENUM(engine::HorizontalWrapMode, Wrap, Overflow)
MAKIRUN_ENUM(engine::VerticalWrapMode, Truncate, Overflow)
