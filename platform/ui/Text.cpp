/*
 * Turns a label's string and settings into positioned lines. Both Layout overloads and both
 * preferred sizes end in DoLayout, which splits at newlines, wraps at spaces, drops lines that
 * don't fit and then aligns the rest. The preferred sizes differ only in which limits they switch
 * off. Nothing is cached, so every call lays the text out again.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
// Holds a reference to the label's string, so it must not outlive the call it is built for.
struct Params {
    const std::string& text;
    int fontSize;
    float lineSpacing;
    TextAnchor alignment;
    bool wrap;
    bool truncate;
};

TextLayout DoLayout(const Params& p, glm::vec2 size) {
    const std::string& text = p.text;
    const int fontSize = p.fontSize;
    const float lineSpacing = p.lineSpacing;
    const TextAnchor alignment = p.alignment;
    TextLayout out;
    const float fs = static_cast<float>(fontSize);
    out.lineHeight = FontMetrics::LineHeight(fs) * lineSpacing;
    // Without a positive width there is nothing to wrap to, which is also the case for a label
    // that has no RectTransform.
    const bool wrap = p.wrap && size.x > 0.0f;
    const float space = FontMetrics::Width(" ", fs);

    std::vector<TextLine> lines;
    size_t start = 0;
    // With <= an empty string still yields one empty line, and "a\n" yields two.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view para(text.data() + start, end - start);
        if (!wrap) {
            lines.push_back({std::string(para), FontMetrics::Width(para, fs), 0, 0});
        } else {
            TextLine line;
            size_t w = 0;
            bool any = false;
            while (w <= para.size()) {
                size_t e = para.find(' ', w);
                if (e == std::string_view::npos) e = para.size();
                const std::string_view word = para.substr(w, e - w);
                const float ww = FontMetrics::Width(word, fs);
                // Only a line that already has a word can break, so a word wider than the
                // rectangle gets its own line and sticks out. With words of 30 and 40 and a space
                // of 5, a width of 70 breaks (75 > 70). The space at the break is dropped.
                if (any && line.width + space + ww > size.x) {
                    lines.push_back(std::move(line));
                    line = TextLine{};
                    any = false;
                }
                if (any) {
                    line.text += ' ';
                    line.width += space;
                }
                line.text += word;
                line.width += ww;
                // Set even for an empty word, so leading and repeated spaces keep their width.
                any = true;
                w = e + 1;
            }
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }

    // A height of zero means no limit. The small addition keeps an exact fit from rounding down to
    // one line fewer.
    if (p.truncate && size.y > 0.0f) {
        // Keep whole lines that fit; a label always shows its first line.
        const size_t fit =
            std::max<size_t>(1, static_cast<size_t>(size.y / out.lineHeight + 1e-4f));
        if (lines.size() > fit) lines.resize(fit);
    }
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2 gives ax 1
    // and row 1 gives ay 0.5.
    const int a = static_cast<int>(alignment);
    const float ax = static_cast<float>(a % 3) * 0.5f;
    const float ay = static_cast<float>(a / 3) * 0.5f;
    out.height = out.lineHeight * static_cast<float>(lines.size());
    // Negative when the lines are taller than the rectangle and not top-aligned: height 60 in 40,
    // centred, starts at -10.
    const float top = (size.y - out.height) * ay;
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].x = (size.x - lines[i].width) * ax;
        lines[i].top = top + out.lineHeight * static_cast<float>(i);
        out.width = std::max(out.width, lines[i].width);
    }
    out.lines = std::move(lines);
    return out;
}
}  // namespace

TextLayout Text::Layout(glm::vec2 size) const {
    return DoLayout(
        {text, fontSize, lineSpacing, alignment, horizontalOverflow == HorizontalWrapMode::Wrap,
         verticalOverflow == VerticalWrapMode::Truncate},
        size);
}

TextLayout Text::Layout() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return Layout(rt ? rt->rect().size() : glm::vec2(0.0f));
}

float Text::preferredWidth() const {
    // Newlines still split the text, so this is the widest paragraph.
    return DoLayout({text, fontSize, lineSpacing, alignment, false, false}, glm::vec2(0.0f)).width;
}

float Text::preferredHeight() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    // Truncation is off, so lines beyond the present rectangle count too.
    return DoLayout({text, fontSize, lineSpacing, alignment,
                     horizontalOverflow == HorizontalWrapMode::Wrap, false},
                    glm::vec2(rt ? rt->rect().width : 0.0f, 0.0f))
        .height;
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text).Field("font", &Text::font).Field("fontSize", &Text::fontSize);
    DescribeGraphic<Text>(t);
    t.Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing);
}

}  // namespace platform

MAKIRUN_COMPONENT(platform::Text, "Text")
