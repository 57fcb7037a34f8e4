#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/time/Engine.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonRole.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FreshDir.h"

using namespace engine;

namespace {

class UiTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events = &CreateGameObject("EventSystem").AddComponent<EventSystem>();
    }
    GameObject& MakeCanvas(const char* name, int order = 0) {
        GameObject& go = CreateGameObject(name);
        go.AddComponent<RectTransform>();
        go.AddComponent<Canvas>().sortingOrder = order;
        return go;
    }
    // A rectangle with an image under parent.
    GameObject& Box(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 pivot,
                    glm::vec2 pos, glm::vec2 size) {
        GameObject& go = CreateGameObject(name, &parent.transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.pivot = pivot;
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        go.AddComponent<Image>();
        return go;
    }
    Button& MakeButton(GameObject& parent, const char* name, glm::vec2 pos, int& clicks) {
        GameObject& go = Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {200, 100});
        Button& b = go.AddComponent<Button>();
        b.onClick.Add([&clicks] { ++clicks; });
        return b;
    }
    GameObject* Hit(glm::vec2 px) { return events->RaycastTop(px); }
    void Tap(glm::vec2 px) {
        events->PointerDownAt(px);
        events->PointerUpAt(px);
    }

    EventSystem* events = nullptr;
};

TEST_F(UiTest, HitTestingFollowsAnchorsPivotsScaleAndSortingOfNestedCanvases) {
    Screen::width = 540;  // scale factor 0.5 on a half-size screen
    Screen::height = 960;
    GameObject& canvas = MakeCanvas("Canvas");
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->scaleFactor(), 0.5f);
    // Top-right corner, 20 units in: 860..1060 x 1800..1900 units, half that in pixels.
    GameObject& badge = Box(canvas, "Badge", {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    EXPECT_EQ(Hit({480, 925}), &badge);
    EXPECT_EQ(Hit({425, 925}), nullptr);
    EXPECT_EQ(Hit({480, 955}), nullptr);
    // Stretched anchors with a child pivoted at its bottom left.
    GameObject& strip = Box(canvas, "Strip", {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    strip.GetComponent<RectTransform>()->anchorMax = {1, 0.25f};  // bottom quarter
    GameObject& dot = Box(strip, "Dot", {0, 0}, {0, 0}, {100, 100}, {50, 50});
    EXPECT_EQ(Hit({60, 60}), &dot);    // (100..150) units -> 50..75 px
    EXPECT_EQ(Hit({40, 60}), &strip);  // inside the strip, left of the dot
    EXPECT_EQ(Hit({40, 300}), nullptr);

    // A later root canvas with a higher order covers; a nested canvas overriding the sorting
    // order goes above that; a later sibling covers an earlier one.
    GameObject& overlay = MakeCanvas("Overlay", 5);
    GameObject& cover = Box(overlay, "Cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    EXPECT_EQ(Hit({270, 480}), &cover);
    GameObject& popup = Box(canvas, "Popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    popup.AddComponent<Canvas>();
    EXPECT_EQ(Hit({270, 480}), &cover);
    popup.GetComponent<Canvas>()->overrideSorting = true;
    popup.GetComponent<Canvas>()->sortingOrder = 9;
    EXPECT_EQ(Hit({270, 480}), &popup);
    GameObject& later = Box(overlay, "Later", {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 0}, {400, 400});
    EXPECT_EQ(Hit({290, 480}), &popup);
    EXPECT_EQ(Hit({340, 480}), &later);

    // A world-space canvas lies behind every screen-space one (and, with no camera, is not seen
    // at all); a hidden graphic is not hit either.
    GameObject& world = MakeCanvas("World", 50);
    world.GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    Box(world, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {270, 480}, {1000, 1000});
    later.SetActive(false);
    EXPECT_EQ(Hit({340, 480}), &cover);
}

// A landscape screen (1920 x 1080) keeps the 1080 x 1920 portrait layout whole, scaled by the
// height into a centred frame 607.5 px wide (656.25 to 1263.75). Beside the frame only an image
// as wide as the frame takes presses, across the whole screen; a control laid out past the
// frame's edge is out of reach there, as it is off a phone's screen. A screen of the portrait
// aspect or narrower keeps the width rule.
TEST_F(UiTest, ALandscapeScreenHoldsThePortraitFrameAndOnlyFullWidthImagesReachItsSides) {
    Screen::width = 1920;
    Screen::height = 1080;
    GameObject& canvas = MakeCanvas("Canvas");
    Canvas& c = *canvas.GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(c.scaleFactor(), 0.5625f);
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    root.UpdateLayout();
    EXPECT_EQ(root.rect().size(), glm::vec2(1080.0f, 1920.0f));
    const Rect frame = root.ScreenRect();
    EXPECT_NEAR(frame.x, 656.25f, 1e-3f);
    EXPECT_NEAR(frame.width, 607.5f, 1e-3f);
    EXPECT_NEAR(frame.height, 1080.0f, 1e-3f);

    // The top-right badge of the portrait test, at the frame's top right: 860..1060 x
    // 1800..1900 units.
    GameObject& badge = Box(canvas, "Badge", {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    EXPECT_EQ(Hit({656.25f + 1000 * 0.5625f, 1850 * 0.5625f}), &badge);
    EXPECT_EQ(Hit({1800, 1850 * 0.5625f}), nullptr) << "the screen's own corner is a margin";
    // A strip across the frame's bottom quarter reaches both edges of the screen, below it
    // only; a card over the strip is cut to the frame.
    GameObject& strip = Box(canvas, "Strip", {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    strip.GetComponent<RectTransform>()->anchorMax = {1, 0.25f};
    EXPECT_EQ(Hit({5, 100}), &strip);
    EXPECT_EQ(Hit({1915, 100}), &strip);
    EXPECT_EQ(Hit({5, 400}), nullptr);
    // A page laid out beyond the frame's right edge (1100..1500 units) shows nothing beside it.
    GameObject& page = Box(strip, "NextPage", {0, 0}, {0, 0}, {1100, 20}, {400, 300});
    EXPECT_EQ(Hit({656.25f + 1200 * 0.5625f, 100}), &strip) << "the strip, not the page";
    // What keeps its aspect never stretches.
    strip.GetComponent<Image>()->preserveAspect = true;
    EXPECT_EQ(Hit({5, 100}), nullptr);
    EXPECT_EQ(Hit({960, 100}), &strip);
    Destroy(page);
    Frames(1);

    // Exactly the portrait aspect, and narrower: the width rule and no margins.
    for (const glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(1080, 2400)}) {
        Screen::width = size.x;
        Screen::height = size.y;
        EXPECT_FLOAT_EQ(c.scaleFactor(), 1.0f);
        root.UpdateLayout();
        EXPECT_EQ(root.rect().size(), glm::vec2(size));
        EXPECT_EQ(root.ScreenRect(), Rect(0, 0, size.x, size.y));
    }
}

TEST_F(UiTest, PressSelectsReleaseClicksAndEmptySpaceClears) {
    GameObject& canvas = MakeCanvas("Canvas");
    int playClicks = 0, lockedClicks = 0, belowClicks = 0;
    Button& play = MakeButton(canvas, "Play", {0, 0}, playClicks);
    Button& locked = MakeButton(canvas, "Locked", {0, 300}, lockedClicks);
    locked.interactable = false;
    const glm::vec2 playAt(540, 960), lockedAt(540, 1260), empty(100, 100);

    events->PointerDownAt(playAt);
    EXPECT_EQ(events->currentSelectedGameObject(), &play.gameObject());
    EXPECT_EQ(playClicks, 0);
    events->PointerUpAt(playAt);
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(events->currentSelectedGameObject(), &play.gameObject());  // stays selected

    Tap(empty);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    Tap(playAt);
    Tap(lockedAt);  // neither selects nor clicks, and the old selection goes
    EXPECT_EQ(lockedClicks, 0);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    // Released away from the button: no click.
    events->PointerDownAt(playAt);
    events->PointerUpAt(empty);
    EXPECT_EQ(playClicks, 2);

    // An overlay group that blocks nothing lets the press through; one that blocks takes it.
    GameObject& veil = Box(canvas, "Veil", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    CanvasGroup& group = veil.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    Tap(playAt);
    EXPECT_EQ(playClicks, 3);
    group.blocksRaycasts = true;
    Tap(playAt);
    EXPECT_EQ(playClicks, 3);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    Destroy(veil);
    Frames(1);

    // A group that is not interactable switches its buttons off.
    GameObject& row = Box(canvas, "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400}, {600, 200});
    row.GetComponent<Image>()->raycastTarget = false;
    row.AddComponent<CanvasGroup>().interactable = false;
    Button& inRow = MakeButton(row, "InRow", {0, 0}, belowClicks);
    Tap({540, 560});
    EXPECT_EQ(belowClicks, 0);
    EXPECT_FALSE(inRow.IsInteractable());

    // Input drives it through the component's Update as well.
    Input::FeedPointerDown(playAt);
    Frames(1);
    EXPECT_EQ(events->currentSelectedGameObject(), &play.gameObject());
    Input::FeedPointerUp(playAt);
    Frames(1);
    EXPECT_EQ(playClicks, 4);
    play.onClick.RemoveAllListeners();
    Tap(playAt);
    EXPECT_EQ(playClicks, 4);
}

TEST_F(UiTest, CanvasGroupAlphaComposesDownTheTree) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& outer = Box(canvas, "Outer", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 500});
    GameObject& inner = Box(outer, "Inner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Image& img = *inner.GetComponent<Image>();
    img.color = Color(1, 1, 1, 0.8f);
    CanvasGroup& a = outer.AddComponent<CanvasGroup>();
    CanvasGroup& b = inner.AddComponent<CanvasGroup>();
    a.alpha = 0.5f;
    b.alpha = 0.5f;
    EXPECT_FLOAT_EQ(img.DrawColor().a, 0.2f);
    b.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(img.DrawColor().a, 0.4f);
    b.ignoreParentGroups = false;
    b.SetEnabled(false);
    EXPECT_FLOAT_EQ(img.DrawColor().a, 0.4f);

    tween::Fade(a, 0.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15, 1.0f / 60.0f);
    EXPECT_NEAR(a.alpha, 0.25f, 1e-4f);
    Frames(15, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(img.DrawColor().a, 0.0f);
}

TEST_F(UiTest, FilledImagesCoverOnlyTheirFill) {
    Image img = Image();
    img.type = ImageType::Filled;
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        glm::vec2 in, out;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        {FillMethod::Horizontal, 1, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        {FillMethod::Vertical, 0, 0.5f, {0.5f, 0.4f}, {0.5f, 0.6f}},
        {FillMethod::Vertical, 1, 0.5f, {0.5f, 0.6f}, {0.5f, 0.4f}},
        // From the bottom, clockwise: a quarter turn covers the lower left.
        {FillMethod::Radial360, 0, 0.25f, {0.3f, 0.3f}, {0.7f, 0.3f}},
        {FillMethod::Radial360, 2, 0.5f, {0.7f, 0.5f}, {0.3f, 0.5f}},
        {FillMethod::Radial90, 0, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {FillMethod::Radial180, 0, 0.5f, {0.1f, 0.3f}, {0.9f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        EXPECT_TRUE(img.FillCovers(c.in));
        EXPECT_FALSE(img.FillCovers(c.out));
    }
    img.fillClockwise = false;
    img.fillMethod = FillMethod::Radial360;
    img.fillOrigin = 0;
    img.fillAmount = 0.25f;
    EXPECT_TRUE(img.FillCovers({0.7f, 0.3f}));
    img.fillAmount = 0.0f;
    EXPECT_FALSE(img.FillCovers({0.5f, 0.0f}));
    img.type = ImageType::Simple;
    EXPECT_TRUE(img.FillCovers({0.9f, 0.9f}));

    // The fill tween stays within 0..1 even under an overshooting ease.
    GameObject& canvas = MakeCanvas("Canvas");
    Image& bar =
        *Box(canvas, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}).GetComponent<Image>();
    bar.fillAmount = 0.5f;
    tween::FillAmount(bar, 1.0f, 1.0f).SetEase(Ease::OutBack);
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        top = std::max(top, bar.fillAmount);
    }
    EXPECT_FLOAT_EQ(top, 1.0f);
}

TEST_F(UiTest, ScrollViewDragsClampsAndReportsEndOfDrag) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& view = Box(canvas, "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 400});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    scroll.inertia = false;
    GameObject& content = Box(view, "Content", {0, 0.5f}, {0, 0.5f}, {-500, 0}, {3000, 400});
    content.GetComponent<Image>()->raycastTarget = false;
    scroll.content = content.GetComponent<RectTransform>();
    int clicks = 0;
    MakeButton(content, "Item", {-1200, 0}, clicks);  // sits under the press point
    std::vector<PointerEventData> ends;
    scroll.onEndDrag.Add([&](const PointerEventData& e) { ends.push_back(e); });

    events->PointerDownAt({800, 960});
    events->PointerMoveTo({600, 960});
    events->PointerUpAt({400, 960});
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].pressPosition, glm::vec2(800, 960));
    EXPECT_EQ(ends[0].position, glm::vec2(400, 960));
    EXPECT_FLOAT_EQ(scroll.content->anchoredPosition.x, -900.0f);
    EXPECT_EQ(clicks, 0);  // the drag took the pointer from the button

    // Clamped: the content's right edge cannot come inside the view (3000 wide, 1000 view).
    events->PointerDownAt({1000, 960});
    events->PointerUpAt({0, 960});
    events->PointerDownAt({1000, 960});
    events->PointerUpAt({0, 960});
    EXPECT_FLOAT_EQ(scroll.content->anchoredPosition.x, -2000.0f);
    // A short move is a tap, not a drag; a disabled scroll view does not drag.
    events->PointerDownAt({500, 960});
    events->PointerUpAt({505, 960});
    EXPECT_EQ(ends.size(), 3u);
    scroll.SetEnabled(false);
    events->PointerDownAt({500, 960});
    events->PointerUpAt({100, 960});
    EXPECT_EQ(ends.size(), 3u);
    EXPECT_FLOAT_EQ(scroll.content->anchoredPosition.x, -2000.0f);
}

TEST_F(UiTest, GridPlacesCellsWithPaddingSpacingAndAlignment) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = Box(canvas, "Grid", {0, 1}, {0, 1}, {0, 0}, {400, 400});
    GridLayoutGroup& grid = panel.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    grid.padding.left = 5;
    grid.padding.top = 7;
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Box(panel, "Cell", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1})
                            .GetComponent<RectTransform>());
    // The panel's top-left corner is the screen's (0, 1920).
    auto topLeft = [](RectTransform* r) {
        const Rect s = r->ScreenRect();
        return glm::vec2(s.x, 1920.0f - (s.y + s.height));
    };
    EXPECT_EQ(topLeft(cells[0]), glm::vec2(5, 7));
    EXPECT_EQ(topLeft(cells[3]), glm::vec2(115, 77));
    EXPECT_EQ(topLeft(cells[4]), glm::vec2(5, 147));
    EXPECT_EQ(cells[4]->ScreenRect().size(), glm::vec2(100, 50));
    // Centred block, and inactive children take no cell.
    grid.childAlignment = TextAnchor::UpperCenter;
    cells[1]->gameObject().SetActive(false);
    EXPECT_EQ(topLeft(cells[0]), glm::vec2(5 + (400 - 5 - 210) / 2.0f, 7));
    EXPECT_EQ(topLeft(cells[2]), glm::vec2(5 + (400 - 5 - 210) / 2.0f + 110, 7));
}

TEST_F(UiTest, TextIsMeasuredWrappedAlignedAndTruncated) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& go = CreateGameObject("Label", &canvas.transform());
    go.AddComponent<RectTransform>().sizeDelta = {0, 0};
    Text& t = go.AddComponent<Text>();
    t.fontSize = 20;
    t.text = "Hello";
    const float hello = (1540 + 1260 + 569 + 569 + 1253) * 20.0f / 2048.0f;
    EXPECT_FLOAT_EQ(t.preferredWidth(), hello);
    EXPECT_FLOAT_EQ(FontMetrics::LineHeight(20), 20.0f * 2384.0f / 2048.0f);

    t.text = "Hello Hello Hello";
    const float space = 651 * 20.0f / 2048.0f;
    TextLayout wrapped = t.Layout({hello * 2 + space + 1, 1000});
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].text, "Hello Hello");
    EXPECT_EQ(wrapped.lines[1].text, "Hello");
    t.alignment = TextAnchor::LowerRight;
    TextLayout right = t.Layout({hello * 2 + space + 1, 1000});
    EXPECT_FLOAT_EQ(right.lines[1].x, hello + space + 1);
    EXPECT_FLOAT_EQ(right.lines[1].top + right.lineHeight, 1000.0f);
    // Too short for two lines: the second goes; with overflow it stays.
    EXPECT_EQ(t.Layout({hello * 2 + space + 1, right.lineHeight * 1.5f}).lines.size(), 1u);
    t.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(t.Layout({hello * 2 + space + 1, right.lineHeight * 1.5f}).lines.size(), 2u);
    t.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(t.Layout({10, 10}).lines.size(), 1u);
    t.text = "a\nb";
    EXPECT_EQ(t.Layout({1000, 1000}).lines.size(), 2u);
}

TEST_F(UiTest, BoldTextMeasuresInTheBoldFaceAndUnknownFontsAsRegularWithOneWarning) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& go = CreateGameObject("Label", &canvas.transform());
    go.AddComponent<RectTransform>().sizeDelta = {0, 0};
    Text& t = go.AddComponent<Text>();
    t.fontSize = 20;
    t.text = "Hello Hello";
    const float regular = (1540 + 1260 + 569 + 569 + 1253) * 20.0f / 2048.0f;
    const float bold = (1714 + 1389 + 702 + 702 + 1407) * 20.0f / 2048.0f;
    const float boldSpace = 713 * 20.0f / 2048.0f;
    t.font = "DejaVu Sans Bold";
    EXPECT_FLOAT_EQ(t.preferredWidth(), bold * 2 + boldSpace);
    EXPECT_EQ(t.Layout({1000, 1000}).face, FontFace::Bold);
    // A width that holds both words in the regular face wraps the bold ones.
    const glm::vec2 box(regular * 2 + 651 * 20.0f / 2048.0f + 1, 1000);
    EXPECT_EQ(t.Layout(box).lines.size(), 2u);
    EXPECT_FLOAT_EQ(t.Layout(box).lines[0].width, bold);
    t.font = "DejaVu Sans";
    EXPECT_EQ(t.Layout(box).lines.size(), 1u);

    // A name that is neither face measures as the regular one and is named once in the log,
    // however often it is laid out; each further unknown name is named once too.
    t.font = "DejaVu Sans Blod";
    const float asRegular = t.preferredWidth();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(t.Layout(box).face, FontFace::Regular);
        t.CachedLayout({box.x + static_cast<float>(i), box.y});
    }
    EXPECT_FLOAT_EQ(asRegular, regular * 2 + 651 * 20.0f / 2048.0f);
    auto warnings = [&](const std::string& name) {
        return std::count_if(log.begin(), log.end(), [&](const std::string& l) {
            return l.find("\"" + name + "\"") != std::string::npos;
        });
    };
    EXPECT_EQ(warnings("DejaVu Sans Blod"), 1);
    EXPECT_TRUE(Logged("ui: no font \"DejaVu Sans Blod\""));
    t.font = "Serif";
    t.Layout(box);
    t.Layout(box);
    EXPECT_EQ(warnings("Serif"), 1);
    EXPECT_EQ(warnings("DejaVu Sans Blod"), 1);
}

// Text is measured from the font files in the font folder, read when first needed: a folder
// whose regular face is the bold file measures regular text as bold, a folder with no faces
// names the file it could not read, and a reset brings back the shipped faces.
TEST_F(UiTest, TextIsMeasuredFromTheFontFilesOfTheFontFolder) {
    const float shippedRegular = FontMetrics::Width("Hello", 20);
    const std::filesystem::path swapped = test::FreshDir("swapped-fonts");
    std::filesystem::copy_file(FontMetrics::FontFile(FontFace::Bold), swapped / "DejaVuSans.ttf");
    FontMetrics::SetFontFolder(swapped);
    EXPECT_EQ(FontMetrics::FontFile(FontFace::Regular), swapped / "DejaVuSans.ttf");
    EXPECT_FLOAT_EQ(FontMetrics::Width("Hello", 20),
                    (1714 + 1389 + 702 + 702 + 1407) * 20.0f / 2048.0f);

    const std::filesystem::path empty = test::FreshDir("no-fonts");
    FontMetrics::SetFontFolder(empty);
    try {
        FontMetrics::Width("Hello", 20, FontFace::Bold);
        ADD_FAILURE() << "measured text with no font file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((empty / "DejaVuSans-Bold.ttf").string()),
                  std::string::npos)
            << e.what();
    }

    Engine::Reset();
    EXPECT_FLOAT_EQ(FontMetrics::Width("Hello", 20), shippedRegular);
    EXPECT_EQ(FontMetrics::FontFile(FontFace::Regular).parent_path().filename(), "fonts");
}

TEST_F(UiTest, BestFitTakesTheLargestSizeThatFitsTheRectangleBothWays) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& go = CreateGameObject("Label", &canvas.transform());
    go.AddComponent<RectTransform>().sizeDelta = {0, 0};
    Text& t = go.AddComponent<Text>();
    t.fontSize = 14;  // not used while best fit is on
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 10;
    t.resizeTextMaxSize = 40;
    // "Hello" is 5 914 units wide in bold, 5 191 in regular; a line is 2 384 units high.
    const struct {
        const char* what;
        std::string text, font;
        HorizontalWrapMode wrap;
        glm::vec2 box;
        int size;
        size_t lines;
    } cases[] = {
        {"room to spare: the largest",
         "Hello",
         "DejaVu Sans",
         HorizontalWrapMode::Overflow,
         {1000, 1000},
         40,
         1},
        {"by width (100 / 5 914 x 2 048)",
         "Hello",
         "DejaVu Sans Bold",
         HorizontalWrapMode::Overflow,
         {100, 100},
         34,
         1},
        {"by width in the regular face",
         "Hello",
         "DejaVu Sans",
         HorizontalWrapMode::Overflow,
         {100, 100},
         39,
         1},
        {"by height (30 / 2 384 x 2 048)",
         "Hello",
         "DejaVu Sans",
         HorizontalWrapMode::Overflow,
         {1000, 30},
         25,
         1},
        {"wrapped to two lines, then by their height",
         "Hello Hello",
         "DejaVu Sans",
         HorizontalWrapMode::Wrap,
         {100, 60},
         25,
         2},
        {"nothing fits: the smallest, first line kept",
         "Hello Hello",
         "DejaVu Sans",
         HorizontalWrapMode::Wrap,
         {5, 5},
         10,
         1},
    };
    for (const auto& c : cases) {
        t.text = c.text;
        t.font = c.font;
        t.horizontalOverflow = c.wrap;
        const TextLayout l = t.Layout(c.box);
        EXPECT_EQ(l.fontSize, c.size) << c.what;
        EXPECT_EQ(l.lines.size(), c.lines) << c.what;
        EXPECT_FLOAT_EQ(l.lineHeight, FontMetrics::LineHeight(static_cast<float>(c.size)))
            << c.what;
    }
    t.resizeTextForBestFit = false;
    EXPECT_EQ(t.Layout({100, 100}).fontSize, 14);
}

TEST_F(UiTest, ALabelIsLaidOutAgainOnlyWhenWhatItDependsOnChanges) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& go = CreateGameObject("Label", &canvas.transform());
    go.AddComponent<RectTransform>().sizeDelta = {0, 0};
    Text& t = go.AddComponent<Text>();
    t.text = "Level 12 of the long road";
    t.fontSize = 30;
    glm::vec2 box(200, 100);
    const TextLayout* first = &t.CachedLayout(box);
    const uint64_t serial = t.layoutSerial();
    EXPECT_NE(serial, 0u);
    t.color = Color{1, 0, 0, 0.5f};  // drawn differently, laid out the same
    EXPECT_EQ(&t.CachedLayout(box), first);
    EXPECT_EQ(t.layoutSerial(), serial);

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"text", [&] { t.text = "Level 13 of the long road"; }},
        {"font", [&] { t.font = "DejaVu Sans Bold"; }},
        {"fontSize", [&] { t.fontSize = 24; }},
        {"alignment", [&] { t.alignment = TextAnchor::MiddleCenter; }},
        {"horizontalOverflow", [&] { t.horizontalOverflow = HorizontalWrapMode::Overflow; }},
        {"verticalOverflow", [&] { t.verticalOverflow = VerticalWrapMode::Overflow; }},
        {"lineSpacing", [&] { t.lineSpacing = 1.5f; }},
        {"resizeTextForBestFit", [&] { t.resizeTextForBestFit = true; }},
        {"resizeTextMinSize", [&] { t.resizeTextMinSize = 12; }},
        {"resizeTextMaxSize", [&] { t.resizeTextMaxSize = 50; }},
        {"rectangle width", [&] { box.x = 260; }},
        {"rectangle height", [&] { box.y = 40; }},
    };
    uint64_t last = serial;
    for (const auto& [what, change] : changes) {
        change();
        const TextLayout& cached = t.CachedLayout(box);
        EXPECT_NE(t.layoutSerial(), last) << what;
        last = t.layoutSerial();
        const TextLayout fresh = t.Layout(box);
        EXPECT_EQ(cached.fontSize, fresh.fontSize) << what;
        EXPECT_EQ(cached.face, fresh.face) << what;
        ASSERT_EQ(cached.lines.size(), fresh.lines.size()) << what;
        for (size_t i = 0; i < fresh.lines.size(); ++i) {
            EXPECT_EQ(cached.lines[i].text, fresh.lines[i].text) << what;
            EXPECT_FLOAT_EQ(cached.lines[i].x, fresh.lines[i].x) << what;
            EXPECT_FLOAT_EQ(cached.lines[i].top, fresh.lines[i].top) << what;
        }
        t.CachedLayout(box);
        EXPECT_EQ(t.layoutSerial(), last) << what << ", asked again";
    }
    // Another label never shares a serial with this one.
    Text& other = CreateGameObject("Other", &canvas.transform()).AddComponent<Text>();
    other.text = t.text;
    other.CachedLayout(box);
    EXPECT_NE(other.layoutSerial(), t.layoutSerial());
}

TEST_F(UiTest, BuiltinSpritesAreRegisteredAndRasterise) {
    RegisterBuiltinSprites();
    for (const char* name : {"Circle", "RoundedRect", "Ring", "GradientBar", "Coin", "Gift", "Lock",
                             "SoundOn", "SoundOff", "VibrationOn", "VibrationOff"})
        EXPECT_TRUE(AssetDatabase::Instance().Find<Sprite>(name)) << name;
    // The game's art is the game's: the toolkit knows nothing of hands, rolls or boards.
    for (const char* name : {"SweepHand", "Hand01", "Sushi01", "Board01"})
        EXPECT_FALSE(MakeBuiltinSprite(name)) << name;
    auto circle = AssetDatabase::Instance().Find<Sprite>("Circle")->ToTexture();
    EXPECT_FLOAT_EQ(circle->PixelAt(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(circle->PixelAt(0, 0).a, 0.0f);
    auto ring = MakeBuiltinSprite("Ring")->ToTexture();
    EXPECT_FLOAT_EQ(ring->PixelAt(32, 32).a, 0.0f);  // hollow middle
    EXPECT_GT(ring->PixelAt(32, 6).a, 0.9f);
}

// Buttons in the 3D view: a press reaches them through the camera that shows them, the nearest
// first, unless a screen-space control is under the pointer; a scripted click finds their
// centre on screen the same way.
TEST_F(UiTest, WorldSpaceButtonsArePressedThroughTheCameraThatShowsThem) {
    GameObject& camGo = CreateGameObject("Camera");
    Camera& cam = camGo.AddComponent<Camera>();  // at the origin, looking along +z
    auto worldCanvas = [&](const char* name, float z) -> GameObject& {
        GameObject& c = MakeCanvas(name);
        c.GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        c.GetComponent<RectTransform>()->sizeDelta = {400, 400};
        c.transform().SetPosition({0, 0, z});
        c.transform().SetLocalScale(glm::vec3(0.01f));
        return c;
    };
    int farClicks = 0, nearClicks = 0, screenClicks = 0;
    GameObject& far = worldCanvas("Far", 10.0f);
    Button& buy = MakeButton(far, "Buy", {0, 0}, farClicks);  // 2 x 1 units, centred on the axis
    const glm::vec2 centre(540, 960);

    glm::vec2 at;
    ASSERT_TRUE(EventSystem::ScreenCenter(buy.gameObject(), at));
    EXPECT_NEAR(at.x, centre.x, 1.0f);
    EXPECT_NEAR(at.y, centre.y, 1.0f);
    Tap(centre);
    EXPECT_EQ(farClicks, 1);
    Tap(centre + glm::vec2(300, 0));  // beside it: a unit is about 166 pixels there
    EXPECT_EQ(farClicks, 1);

    // A nearer button over the same spot takes the press.
    MakeButton(worldCanvas("Near", 5.0f), "Closer", {0, 0}, nearClicks);
    Tap(centre);
    EXPECT_EQ(nearClicks, 1);
    EXPECT_EQ(farClicks, 1);

    // A camera that does not draw the canvases' layer shows no buttons to press.
    cam.cullingMask = ~1;
    Tap(centre);
    EXPECT_EQ(nearClicks, 1);
    EXPECT_FALSE(EventSystem::ScreenCenter(buy.gameObject(), at));
    cam.cullingMask = -1;

    // The screen-space interface lies over the 3D view.
    MakeButton(MakeCanvas("Hud"), "Pause", {0, 0}, screenClicks);
    Tap(centre);
    EXPECT_EQ(screenClicks, 1);
    EXPECT_EQ(nearClicks, 1);
}

// Keys press the marked button a player can see and reach: of two main buttons the one drawn on
// top, else the other when the top one is hidden, switched off, in a group that is not
// interactable or invisible, or covered by a panel; a canvas sorted above wins over drawing
// order. The close key presses only the close button, and a key with no such button does
// nothing.
TEST_F(UiTest, KeysPressTheMarkedButtonThatIsShownInteractableAndOnTop) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks[4] = {};
    auto marked = [&](GameObject& parent, const char* name, glm::vec2 pos, ButtonRole::Role role,
                      int& count) -> Button& {
        Button& b = MakeButton(parent, name, pos, count);
        b.gameObject().AddComponent<ButtonRole>().role = role;
        return b;
    };
    Button& first = marked(canvas, "First", {0, -600}, ButtonRole::Role::Main, clicks[0]);
    GameObject& group = Box(canvas, "Group", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    group.GetComponent<Image>()->raycastTarget = false;
    CanvasGroup& groupSwitches = group.AddComponent<CanvasGroup>();
    Button& second = marked(group, "Second", {0, 0}, ButtonRole::Role::Main, clicks[1]);
    Button& close = marked(canvas, "Close", {0, 600}, ButtonRole::Role::Close, clicks[2]);
    GameObject& cover = Box(canvas, "Cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    GameObject& overlay = MakeCanvas("Overlay", 5);
    Button& onTop = marked(overlay, "OnTop", {0, -800}, ButtonRole::Role::Main, clicks[3]);

    struct Case {
        const char* name;
        std::function<void()> arrange;
        Button* pressed;
    };
    const Case cases[] = {
        {"both shown: the later one draws on top", [] {}, &second},
        {"the top one hidden", [&] { second.gameObject().SetActive(false); }, &first},
        {"the top one switched off", [&] { second.interactable = false; }, &first},
        {"its group not interactable", [&] { groupSwitches.interactable = false; }, &first},
        {"its group invisible", [&] { groupSwitches.alpha = 0.0f; }, &first},
        {"covered by a panel", [&] { cover.SetActive(true); }, &first},
        {"a canvas sorted above", [&] { overlay.SetActive(true); }, &onTop},
        {"none to press",
         [&] {
             first.gameObject().SetActive(false);
             second.gameObject().SetActive(false);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first.gameObject().SetActive(true);
        second.gameObject().SetActive(true);
        second.interactable = true;
        groupSwitches.interactable = true;
        groupSwitches.alpha = 1.0f;
        cover.SetActive(false);
        overlay.SetActive(false);
        c.arrange();
        ButtonRole* chosen = events->RoleButton(ButtonRole::Role::Main);
        EXPECT_EQ(chosen ? chosen->button() : nullptr, c.pressed);
        for (int& n : clicks) n = 0;
        Input::FeedKey(KeyCode::Return);
        Frames(1);
        EXPECT_EQ(clicks[0], c.pressed == &first);
        EXPECT_EQ(clicks[1], c.pressed == &second);
        EXPECT_EQ(clicks[3], c.pressed == &onTop);
        EXPECT_EQ(clicks[2], 0) << "the main key never closes";
        if (c.pressed) {
            EXPECT_EQ(events->currentSelectedGameObject(), &c.pressed->gameObject());
        }
    }

    // Every key of a role presses it, once a frame however many are pressed together.
    first.gameObject().SetActive(true);
    second.gameObject().SetActive(false);
    struct KeyCase {
        std::vector<KeyCode> keys;
        int main, closed;
    };
    const KeyCase keys[] = {{{KeyCode::Return}, 1, 0},
                            {{KeyCode::Space}, 1, 0},
                            {{KeyCode::PadA}, 1, 0},
                            {{KeyCode::Return, KeyCode::Space, KeyCode::PadA}, 1, 0},
                            {{KeyCode::Escape}, 0, 1},
                            {{KeyCode::PadB}, 0, 1},
                            {{KeyCode::Left, KeyCode::F1}, 0, 0}};
    for (const KeyCase& k : keys) {
        for (int& n : clicks) n = 0;
        for (KeyCode key : k.keys) Input::FeedKey(key);
        Frames(1);
        EXPECT_EQ(clicks[0], k.main) << KeyName(k.keys[0]);
        EXPECT_EQ(clicks[2], k.closed) << KeyName(k.keys[0]);
    }
    EXPECT_TRUE(close.gameObject().GetComponent<ButtonRole>()->Pressable(*events));

    // A finger held on one button keeps its press while a key presses another.
    for (int& n : clicks) n = 0;
    const glm::vec2 closeAt(540, 1560);
    Input::FeedPointerDown(closeAt);
    Frames(1);
    Input::FeedKey(KeyCode::Return);
    Frames(1);
    EXPECT_EQ(clicks[0], 1);
    Input::FeedPointerUp(closeAt);
    Frames(1);
    EXPECT_EQ(clicks[2], 1) << "the finger's release still clicks its own button";
}

}  // namespace
