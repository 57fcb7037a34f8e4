/*
 * Turns a label's string into placed lines, picks a best-fit font size and reports text that
 * spills out of its rectangle. Drawing, preferred sizes, overhang and the fit check all measure
 * through LayOutText, so they share the same rules for breaking lines and for widths. BestFitSize
 * calls it repeatedly with truncation off, and the size it finds goes into one last pass.
 * CachedLayout keeps the latest result with the settings it came from. The two checks at the end
 * walk a built object tree and append one line per faulty label.
 */
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The text is held by reference, so a TextParams must not outlive the string it was made from.
// Copies are cheap, which lets the best-fit search change the size without touching the label.
struct TextParams {
    const std::string& text;
    int fontSize;
    FontFace face;
    float lineSpacing;
    TextAnchor alignment;
    bool wrap;
    bool truncate;
};

TextLayout LayOutText(const TextParams& p, glm::vec2 size) {
    const std::string& text = p.text;
    TextLayout out;
    out.fontSize = p.fontSize;
    out.face = p.face;
    const float fs = static_cast<float>(p.fontSize);
    out.lineHeight = FontMetrics::LineHeight(fs) * p.lineSpacing;
    // A width of zero or less turns wrapping off; otherwise a label without a usable rectangle
    // would put each word on a line of its own.
    const bool wrap = p.wrap && size.x > 0.0f;
    const float space = FontMetrics::Width(" ", fs, p.face);

    std::vector<TextLine> lines;
    size_t start = 0;
    // The test is <= so that empty text still gives one empty line and a trailing newline gives a
    // last empty one: "a\n" becomes "a" and "". When no newline is left, end is the text's size
    // and start moves past it, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view para(text.data() + start, end - start);
        if (!wrap) {
            lines.push_back({std::string(para), FontMetrics::Width(para, fs, p.face), 0, 0});
        } else {
            TextLine line;
            size_t w = 0;
            bool any = false;
            // Two spaces in a row yield an empty word between them, so "a  b" keeps both spaces
            // and their width. An empty paragraph passes through once and leaves an empty line.
            while (w <= para.size()) {
                size_t e = para.find(' ', w);
                if (e == std::string_view::npos) e = para.size();
                const std::string_view word = para.substr(w, e - w);
                const float ww = FontMetrics::Width(word, fs, p.face);
                // The space counts towards the width: with 100 to fill, words of 60 and 40 and a
                // space of 4 need 104, so the second word starts a new line and the space is
                // dropped. The first word of a line is never refused, so a word wider than the
                // rectangle stays whole and sticks out.
                if (any && line.width + space + ww > size.x) {
                    lines.push_back(std::move(line));
                    // A moved-from line keeps its old width, so it has to be replaced before the
                    // next word is added.
                    line = TextLine{};
                    any = false;
                }
                if (any) {
                    line.text += ' ';
                    line.width += space;
                }
                line.text += word;
                line.width += ww;
                any = true;
                w = e + 1;
            }
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }

    // A height of 50 with lines of 20 gives 2.5, so two lines stay. The small addend keeps a
    // quotient that rounding left just under a whole number from costing a line.
    if (p.truncate && size.y > 0.0f && out.lineHeight > 0.0f) {
        // Keep whole lines that fit; a label always shows its first line.
        const size_t fit =
            std::max<size_t>(1, static_cast<size_t>(size.y / out.lineHeight + 1e-4f));
        if (lines.size() > fit) lines.resize(fit);
    }
    // Relies on TextAnchor listing three columns for each of three rows: the remainder picks the
    // horizontal share and the quotient the vertical one. MiddleRight is 5, so 5 % 3 = 2 gives 1.0
    // and 5 / 3 = 1 gives 0.5. Reordering the enum would move every label.
    const int a = static_cast<int>(p.alignment);
    const float ax = static_cast<float>(a % 3) * 0.5f;
    const float ay = static_cast<float>(a / 3) * 0.5f;
    out.height = out.lineHeight * static_cast<float>(lines.size());
    // Negative when the lines are taller than the rectangle: 60 high in 40, centred, starts at -10
    // and sticks out equally above and below.
    const float top = (size.y - out.height) * ay;
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].x = (size.x - lines[i].width) * ax;
        lines[i].top = top + out.lineHeight * static_cast<float>(i);
        out.width = std::max(out.width, lines[i].width);
    }
    out.lines = std::move(lines);
    return out;
}

// Whether the whole text, laid out untruncated at `fontSize`, stays inside `size`.
bool TextFitsAt(TextParams p, int fontSize, glm::vec2 size) {
    p.fontSize = fontSize;
    // With truncation on, the surplus lines would be dropped before the height is compared, and a
    // text that is too tall could pass.
    p.truncate = false;
    const TextLayout l = LayOutText(p, size);
    constexpr float kSlack = 1e-3f;
    return l.width <= size.x + kSlack && l.height <= size.y + kSlack;
}

// The largest whole size in [min, max] at which the text fits (width and height grow with the
// size, so the fitting sizes are the ones below a cut), or min when none does.
int BestFitSize(const TextParams& p, int minSize, int maxSize, glm::vec2 size) {
    // Sizes below 1 are raised to 1, and a maximum below the minimum is treated as equal to it.
    const int lo0 = std::max(1, minSize);
    const int hi0 = std::max(lo0, maxSize);
    if (TextFitsAt(p, hi0, size)) return hi0;
    if (!TextFitsAt(p, lo0, size)) return lo0;
    int lo = lo0, hi = hi0;  // lo fits, hi does not
    // Halves the gap while keeping the bounds as stated. From 10 and 40, with 27 the largest that
    // fits, it tries 25, 32, 28, 26 and 27, then stops at 27 and 28.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (TextFitsAt(p, mid, size))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

void CheckTextFonts(GameObject& root, const std::string& file, std::vector<std::string>& faults) {
    std::vector<Text*> texts;
    root.GetComponentsInChildren<Text>(texts, true);
    for (const Text* t : texts) {
        FontFace face;
        if (FontMetrics::FindFace(t->font, face)) continue;
        // ContentError only formats the message here. Nothing is thrown, so the walk goes on to
        // the remaining labels.
        faults.push_back(
            ContentError(
                file, t->gameObject().Path(), "Text.font",
                fmt::format("no font \"{}\" (the fonts are \"{}\" and \"{}\"); drawn in {}",
                            t->font, FontMetrics::kRegularName, FontMetrics::kBoldName,
                            FontMetrics::kRegularName))
                .what());
    }
}

// The size of a rectangle as far as its own file decides it; false when it stretches with a
// rectangle the file leaves open (the screen's, or a parent's that stretches with the screen).
bool AuthoredRectSize(const RectTransform& rt, glm::vec2& size) {
    // Climbs towards the root only as far as the size depends on it. On false, size may be partly
    // written and must not be used.
    const RectTransform* parent = rt.parentRect();
    if (parent)
        if (const auto* grid = parent->GetComponent<GridLayoutGroup>(); grid && grid->enabled()) {
            size = grid->cellSize;  // a grid sizes its cells whatever the child says
            return true;
        }
    if (!parent) {
        // A root canvas in the world keeps its own size; one on the screen takes the screen's,
        // and a root that stretches takes that of whatever the file is placed under.
        const Canvas* c = rt.GetComponent<Canvas>();
        if (c && c->renderMode != RenderMode::WorldSpace) return false;
        if (!c && rt.anchorMin != rt.anchorMax) return false;
        size = rt.sizeDelta;
        return true;
    }
    glm::vec2 parentSize(0.0f);
    bool parentKnown = false, parentAsked = false;
    // Each axis stands alone: with equal anchors sizeDelta is the size, otherwise the parent's
    // share is added. Anchors 0.25 and 0.75 in a parent 400 wide with a sizeDelta of -20 give 400
    // * 0.5 - 20 = 180.
    for (int axis = 0; axis < 2; ++axis) {
        const float span = rt.anchorMax[axis] - rt.anchorMin[axis];
        size[axis] = rt.sizeDelta[axis];
        if (span == 0.0f) continue;
        // The parent is asked at most once, and only when an axis stretches, so a fixed-size child
        // of a screen canvas still has a known size.
        if (!parentAsked) {
            parentKnown = AuthoredRectSize(*parent, parentSize);
            parentAsked = true;
        }
        if (!parentKnown) return false;
        size[axis] += parentSize[axis] * span;
    }
    return true;
}

void CheckTextFits(GameObject& root, const std::string& file, std::vector<std::string>& faults) {
    std::vector<Text*> texts;
    root.GetComponentsInChildren<Text>(texts, true);
    for (const Text* t : texts) {
        const RectTransform* rt = t->GetComponent<RectTransform>();
        glm::vec2 size;
        // Empty text is passed over because its single empty line still has a height that could
        // exceed the rectangle.
        if (t->text.empty() || !rt || !AuthoredRectSize(*rt, size)) continue;
        // Overhang counts the lines that truncation would drop, so a label that merely hides its
        // surplus is reported too.
        const glm::vec2 over = t->Overhang(size);
        if (over.x <= 0.0f && over.y <= 0.0f) continue;
        const TextLayout l = t->Layout(size);
        // If both directions spill, only the width is reported: 12 over in a rectangle 100 wide
        // reads as 112 against 100.
        const bool wide = over.x > 0.0f;
        const std::string fix = t->resizeTextForBestFit
                                    ? "lower resizeTextMinSize or enlarge the rectangle"
                                    : "shorten it, enlarge the rectangle or let it shrink with "
                                      "resizeTextForBestFit";
        faults.push_back(
            ContentError(
                file, t->gameObject().Path(), "Text.text",
                fmt::format("\"{}\" is {:.0f} {} at size {}, its rectangle {:.0f}: "
                            "it spills out; {}",
                            t->text, wide ? size.x + over.x : size.y + over.y,
                            wide ? "wide" : "high", l.fontSize, wide ? size.x : size.y, fix))
                .what());
    }
}

}  // namespace

TextLayout Text::Layout(glm::vec2 size) const {
    const TextParams p{text,
                       fontSize,
                       FontMetrics::FaceOf(font),
                       lineSpacing,
                       alignment,
                       horizontalOverflow == HorizontalWrapMode::Wrap,
                       verticalOverflow == VerticalWrapMode::Truncate};
    if (!resizeTextForBestFit || size.x <= 0.0f || size.y <= 0.0f) return LayOutText(p, size);
    // Only the size changes. Truncation stays as set, so when even the smallest size is too big,
    // lines can still be dropped.
    TextParams fitted = p;
    fitted.fontSize = BestFitSize(p, resizeTextMinSize, resizeTextMaxSize, size);
    return LayOutText(fitted, size);
}

TextLayout Text::Layout() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    // Without a RectTransform the size is zero, which switches off wrapping, truncation and best
    // fit.
    return Layout(rt ? rt->rect().size() : glm::vec2(0.0f));
}

bool Text::Matches(const LayoutKey& k, glm::vec2 size) const {
    // The strings come last, so they are compared only when the rest agrees. A new setting that
    // affects layout belongs here, in LayoutKey and in CachedLayout, or labels will keep showing a
    // stale layout.
    return k.size == size && k.fontSize == fontSize && k.alignment == alignment &&
           k.horizontalOverflow == horizontalOverflow && k.verticalOverflow == verticalOverflow &&
           k.lineSpacing == lineSpacing && k.bestFit == resizeTextForBestFit &&
           k.minSize == resizeTextMinSize && k.maxSize == resizeTextMaxSize && k.text == text &&
           k.font == font;
}

const TextLayout& Text::CachedLayout(glm::vec2 size) const {
    if (cache_.valid && Matches(cache_.key, size)) return cache_.layout;
    // One counter for all labels is what keeps serials distinct between them. It is raised before
    // use, so 0 means never laid out.
    static uint64_t serials = 0;
    LayoutKey& k = cache_.key;
    k.text = text;
    k.font = font;
    k.fontSize = fontSize;
    k.alignment = alignment;
    k.horizontalOverflow = horizontalOverflow;
    k.verticalOverflow = verticalOverflow;
    k.lineSpacing = lineSpacing;
    k.bestFit = resizeTextForBestFit;
    k.minSize = resizeTextMinSize;
    k.maxSize = resizeTextMaxSize;
    k.size = size;
    cache_.layout = Layout(size);
    cache_.serial = ++serials;
    cache_.valid = true;
    // The reference points into the cache, so a later call that lays out again changes what it
    // refers to.
    return cache_.layout;
}

float Text::preferredWidth() const {
    // Only newlines split the text here, so the result is the widest of its paragraphs.
    return LayOutText(
               {text, fontSize, FontMetrics::FaceOf(font), lineSpacing, alignment, false, false},
               glm::vec2(0.0f))
        .width;
}

float Text::preferredHeight() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    // The height is passed as zero because, with truncation off, it affects only line positions,
    // not the total returned.
    return LayOutText({text, fontSize, FontMetrics::FaceOf(font), lineSpacing, alignment,
                       horizontalOverflow == HorizontalWrapMode::Wrap, false},
                      glm::vec2(rt ? rt->rect().width : 0.0f, 0.0f))
        .height;
}

glm::vec2 Text::Overhang(glm::vec2 size) const {
    TextParams p{text,        fontSize,  FontMetrics::FaceOf(font),
                 lineSpacing, alignment, horizontalOverflow == HorizontalWrapMode::Wrap,
                 false};
    // Uses the same condition and search as Layout, so the overhang belongs to the size that is
    // really drawn.
    if (resizeTextForBestFit && size.x > 0.0f && size.y > 0.0f)
        p.fontSize = BestFitSize(p, resizeTextMinSize, resizeTextMaxSize, size);
    const TextLayout l = LayOutText(p, size);
    constexpr float kSlack = 1e-3f;
    // The slack only decides whether there is an excess; beyond it the full excess is returned, so
    // 12 in 10 gives 2.
    auto past = [](float have, float room) { return have > room + kSlack ? have - room : 0.0f; };
    return {past(l.width, size.x), past(l.height, size.y)};
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text).Field("font", &Text::font).Field("fontSize", &Text::fontSize);
    DescribeGraphic<Text>(t);
    t.Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

}  // namespace engine

// The check functions have internal linkage, so they can only be registered in the file that
// defines them.
MAKIRUN_COMPONENT(engine::Text, "Text")
MAKIRUN_LINT_CHECK_SURVIVABLE(&engine::CheckTextFonts)
MAKIRUN_LINT_CHECK_SURVIVABLE(&engine::CheckTextFits)
