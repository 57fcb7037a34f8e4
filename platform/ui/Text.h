// Text: a label. Laid out from the font's advance widths: wrapped at spaces to the rectangle's
// width (unless horizontalOverflow is Overflow), lines placed by alignment, and lines below the
// rectangle dropped (unless verticalOverflow is Overflow). Used on screen and on world-space
// canvases (labels in the 3D scene).
#pragma once

#include <string>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace platform {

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
};

class Text : public Graphic {
public:
    std::string text;
    std::string font = "DejaVu Sans";
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;

    // Layout in a rectangle of the given size (the own RectTransform's when omitted).
    TextLayout Layout(glm::vec2 rectSize) const;
    TextLayout Layout() const;
    // Width of the text on one line, and height when wrapped to the own rectangle's width.
    float preferredWidth() const;
    float preferredHeight() const;

    static void Describe(TypeBuilder<Text>& t);
};

}  // namespace platform

MAKIRUN_ENUM(platform::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
             MiddleRight, LowerLeft, LowerCenter, LowerRight)
MAKIRUN_ENUM(platform::HorizontalWrapMode, Wrap, Overflow)
MAKIRUN_ENUM(platform::VerticalWrapMode, Truncate, Overflow)
