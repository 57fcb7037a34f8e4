// UiRenderer on small fixtures, offscreen: filled images cover exactly what the model's
// FillCovers answers, sliced images keep their borders, canvases stack by sorting order, a
// world-space canvas shows where the main camera sees it, and labels draw in the face their font
// names, as wide as they measure, from glyphs kept while nothing about them changes. The advance
// tables the layout measures with are checked against the installed font files. desktop_tests is
// also built when the desktop library is not; without the GL headers this file is empty.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/gl/OffscreenGL.h"
#include "engine/gl/UiRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"
#include "tests/support/OffscreenTest.h"

using namespace engine;

namespace {

// A square reference 1080 wide at a fifth of its size (square, so that the canvas scales by the
// width and fills the picture, as the portrait reference does on a phone).
constexpr int kCanvasSize = 216;

class UiRendererTest : public test::Offscreen<test::EngineTest> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenOffscreen(kCanvasSize, kCanvasSize);
        if (this->HasFatalFailure()) return;
        ui_ = std::make_unique<UiRenderer>();
    }
    void TearDown() override {
        ui_.reset();
        Offscreen::TearDown();
    }
    Canvas& MakeCanvas(int order = 0) {
        GameObject& go = CreateGameObject("Canvas");
        go.AddComponent<RectTransform>();
        Canvas& c = go.AddComponent<Canvas>();
        c.sortingOrder = order;
        c.referenceResolution = {1080.0f, 1080.0f};
        return c;
    }
    // A full-screen image under the canvas.
    Image& MakeImage(Canvas& canvas, Color color) {
        GameObject& go = CreateGameObject("Image", &canvas.transform());
        RectTransform& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        Image& image = go.AddComponent<Image>();
        image.color = color;
        return image;
    }
    void Draw() {
        gl_->Bind();
        glViewport(0, 0, kCanvasSize, kCanvasSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui_->Draw(kCanvasSize, kCanvasSize);
        pixels_ = gl_->ReadPixels();
    }
    // A white label in a rectangle of `size` layout units at the canvas's centre.
    Text& MakeLabel(Canvas& canvas, const std::string& text, const std::string& font,
                    glm::vec2 size = {1080, 400}) {
        GameObject& go = CreateGameObject("Label", &canvas.transform());
        go.AddComponent<RectTransform>().sizeDelta = size;
        Text& t = go.AddComponent<Text>();
        t.text = text;
        t.font = font;
        t.fontSize = 150;  // 30 pixels at this screen's scale of 0.2
        t.alignment = TextAnchor::MiddleCenter;
        t.horizontalOverflow = HorizontalWrapMode::Overflow;
        return t;
    }
    // Where the lit pixels are (red above half), and how much light they hold.
    struct Ink {
        int x0 = kCanvasSize, y0 = kCanvasSize, x1 = -1, y1 = -1;
        long coverage = 0;
        int width() const { return x1 - x0 + 1; }
    };
    Ink InkOf() const {
        Ink ink;
        for (int y = 0; y < kCanvasSize; ++y)
            for (int x = 0; x < kCanvasSize; ++x) {
                const int r = At(x, y).r;
                ink.coverage += r;
                if (r <= 128) continue;
                ink.x0 = std::min(ink.x0, x);
                ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y);
                ink.y1 = std::max(ink.y1, y);
            }
        return ink;
    }
    glm::u8vec4 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kCanvasSize + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }
    std::unique_ptr<UiRenderer> ui_;
    std::vector<uint8_t> pixels_;
};

// Every fill method and origin, both directions, at amounts that cut through corners: a pixel
// is lit exactly when FillCovers says its centre is covered (pixels within a pixel and a half
// of the cut's edge are left out: there antialiasing and rounding decide).
TEST_F(UiRendererTest, FilledImagesCoverWhatFillCoversAnswers) {
    Canvas& canvas = MakeCanvas();
    Image& image = MakeImage(canvas, Color::white());
    image.type = ImageType::Filled;
    struct Case {
        FillMethod method;
        int origins;
    };
    const Case cases[] = {{FillMethod::Horizontal, 2},
                          {FillMethod::Vertical, 2},
                          {FillMethod::Radial90, 4},
                          {FillMethod::Radial180, 4},
                          {FillMethod::Radial360, 4}};
    const float h = 1.5f / kCanvasSize;
    for (const Case& c : cases)
        for (int origin = 0; origin < c.origins; ++origin)
            for (bool clockwise : {true, false})
                for (float amount : {0.0f, 0.2f, 0.55f, 0.9f}) {
                    SCOPED_TRACE(fmt::format("method {} origin {} clockwise {} amount {}",
                                             static_cast<int>(c.method), origin, clockwise,
                                             amount));
                    image.fillMethod = c.method;
                    image.fillOrigin = origin;
                    image.fillClockwise = clockwise;
                    image.fillAmount = amount;
                    Draw();
                    int wrong = 0, lit = 0;
                    for (int y = 0; y < kCanvasSize; y += 3)
                        for (int x = 0; x < kCanvasSize; x += 3) {
                            const glm::vec2 uv((x + 0.5f) / kCanvasSize, (y + 0.5f) / kCanvasSize);
                            const bool want = image.FillCovers(uv);
                            bool unsure = false;
                            for (glm::vec2 d : {glm::vec2(h, 0), glm::vec2(-h, 0), glm::vec2(0, h),
                                                glm::vec2(0, -h)})
                                unsure = unsure || image.FillCovers(uv + d) != want;
                            if (unsure) continue;
                            const bool got = At(x, y).r > 128;
                            lit += got;
                            wrong += got != want;
                        }
                    EXPECT_EQ(wrong, 0);
                    if (amount == 0.0f) {
                        EXPECT_EQ(lit, 0);
                    }
                }
}

// A sliced image keeps its sprite's borders at their size however large the rectangle: the
// rounded corner of the built-in RoundedRect stays a corner (transparent at the very corner)
// and the middle is filled.
TEST_F(UiRendererTest, SlicedImagesKeepTheirCornersAndFillTheMiddle) {
    RegisterBuiltinSprites();
    Canvas& canvas = MakeCanvas();
    Image& image = MakeImage(canvas, Color::white());
    image.sprite = MakeBuiltinSprite("RoundedRect");
    ASSERT_TRUE(image.sprite);
    ASSERT_GT(image.sprite->border.x, 0.0f);
    image.type = ImageType::Sliced;
    Draw();
    EXPECT_LT(At(0, 0).r, 40) << "the corner is rounded off";
    EXPECT_GT(At(kCanvasSize / 2, kCanvasSize / 2).r, 240);
    EXPECT_GT(At(kCanvasSize / 2, 1).r, 240) << "the edge's middle is straight and filled";
    // Simple stretches the corner over the whole rectangle: more of it is cut.
    image.type = ImageType::Simple;
    Draw();
    EXPECT_LT(At(12, 12).r, 40) << "a stretched corner reaches far in";
}

// Canvases stack by sorting order whatever their creation order; a canvas group's alpha
// multiplies the colour of everything under it.
TEST_F(UiRendererTest, CanvasesStackBySortingOrderAndGroupsFade) {
    Canvas& top = MakeCanvas(5);
    MakeImage(top, Color(1, 0, 0, 1));
    Canvas& bottom = MakeCanvas(1);
    MakeImage(bottom, Color(0, 0, 1, 1));
    Draw();
    EXPECT_EQ(At(kCanvasSize / 2, kCanvasSize / 2), glm::u8vec4(255, 0, 0, 255));
    top.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Draw();
    const glm::u8vec4 p = At(kCanvasSize / 2, kCanvasSize / 2);
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.b, 128, 2);
    top.gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(At(kCanvasSize / 2, kCanvasSize / 2), glm::u8vec4(0, 0, 255, 255));
}

// One canvas whose images take turns between two textures: each is drawn in its own batch, in
// the canvas's order, so the last plain image lies on top of the sprite between them.
TEST_F(UiRendererTest, ImagesOfAlternatingTexturesKeepTheirOrder) {
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas, Color(0, 0, 1, 1));
    Image& middle = MakeImage(canvas, Color(0, 1, 0, 1));
    middle.sprite = MakeBuiltinSprite("Circle");
    Image& top = MakeImage(canvas, Color(1, 0, 0, 1));
    RectTransform& small = *top.GetComponent<RectTransform>();
    small.anchorMin = {0.4f, 0.4f};
    small.anchorMax = {0.6f, 0.6f};
    Draw();
    EXPECT_EQ(At(kCanvasSize / 2, kCanvasSize / 2), glm::u8vec4(255, 0, 0, 255)) << "on top";
    EXPECT_EQ(At(kCanvasSize / 2, kCanvasSize / 4), glm::u8vec4(0, 255, 0, 255)) << "the disc";
    EXPECT_EQ(At(2, 2), glm::u8vec4(0, 0, 255, 255)) << "the first image, in the corner";
    EXPECT_EQ(ui_->lastStats().drawCalls, 3);
}

// A world-space canvas is seen through the main camera: a 4 x 4 unit panel 10 units ahead
// fills the middle of the picture and not its edges; behind the camera it is not drawn.
TEST_F(UiRendererTest, WorldSpaceCanvasShowsWhereTheMainCameraSeesIt) {
    // The camera comes by its registered name: Camera.h and the UI's Rect do not mix.
    GameObject& cam = CreateGameObject("Camera");
    cam.tag = "MainCamera";
    cam.AddComponent(TypeRegistry::Find("Camera")->createComponent());
    GameObject& panel = CreateGameObject("Panel");
    panel.transform().SetPosition({0, 0, 10});
    RectTransform& rt = panel.AddComponent<RectTransform>();
    rt.sizeDelta = {4, 4};
    Canvas& canvas = panel.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    MakeImage(canvas, Color(0, 1, 0, 1));
    Draw();
    EXPECT_EQ(At(kCanvasSize / 2, kCanvasSize / 2), glm::u8vec4(0, 255, 0, 255));
    // tan(30 deg) * 10 = 5.77 units to the top edge: the panel reaches 2 / 5.77 of the way.
    const int reach = static_cast<int>(kCanvasSize / 2 * (2.0f / 5.7735f));
    EXPECT_EQ(At(kCanvasSize / 2 + reach - 3, kCanvasSize / 2).g, 255);
    EXPECT_EQ(At(kCanvasSize / 2 + reach + 3, kCanvasSize / 2).g, 0);
    EXPECT_EQ(At(kCanvasSize / 2, kCanvasSize / 2 - reach - 3).g, 0);
    panel.transform().SetPosition({0, 0, -10});
    Draw();
    EXPECT_EQ(At(kCanvasSize / 2, kCanvasSize / 2).g, 0);
}

// The regular and the bold face, and a font that is neither: each label's ink is as wide as the
// face it was laid out in measures it (less the outer glyphs' side bearings), bold holds much more
// light than regular, and the unknown font draws exactly as the regular face, named once in the
// log however often it is drawn.
TEST_F(UiRendererTest, LabelsDrawInTheFaceTheyMeasureWith) {
    Canvas& canvas = MakeCanvas();
    const float scale = static_cast<float>(kCanvasSize) / 1080.0f;
    struct Drawn {
        Ink ink;
        std::vector<uint8_t> pixels;
    };
    auto draw = [&](const std::string& font) {
        Text& t = MakeLabel(canvas, "Bold 10", font);
        Drawn d;
        for (int i = 0; i < 3; ++i) Draw();
        d.ink = InkOf();
        d.pixels = pixels_;
        const float measured = t.Layout().width * scale;
        EXPECT_LE(static_cast<float>(d.ink.width()), measured + 1.0f) << font;
        EXPECT_GE(static_cast<float>(d.ink.width()), measured * 0.94f) << font;
        Destroy(t.gameObject());
        Frames(1);
        return d;
    };
    const Drawn regular = draw("DejaVu Sans");
    const Drawn bold = draw("DejaVu Sans Bold");
    const Drawn unknown = draw("Helvetica");
    EXPECT_GT(bold.ink.width(), regular.ink.width() + 8) << "bold is wider";
    EXPECT_GT(static_cast<double>(bold.ink.coverage),
              1.3 * static_cast<double>(regular.ink.coverage))
        << "bold strokes are heavier";
    EXPECT_EQ(unknown.pixels, regular.pixels);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) {
                                return l.find("\"Helvetica\"") != std::string::npos;
                            }),
              1);
}

// A label's glyphs are built once and redrawn from then on: colour and place change without a
// build, a new text builds once; the kept glyphs of a label that is gone are given back.
TEST_F(UiRendererTest, ASteadyLabelIsNotLaidOutAgain) {
    Canvas& canvas = MakeCanvas();
    Text& t = MakeLabel(canvas, "1234", "DejaVu Sans Bold");
    Draw();
    const std::vector<uint8_t> first = pixels_;
    const Ink at = InkOf();
    const long builds = ui_->glyphBuilds();
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(ui_->glyphBuilds(), builds);
    EXPECT_EQ(pixels_, first);

    t.color = Color(0, 1, 0, 1);
    Draw();
    EXPECT_EQ(ui_->glyphBuilds(), builds);
    EXPECT_EQ(InkOf().x1, -1) << "no red left";
    t.color = Color::white();
    // 100 layout units right and up are 20 pixels at this scale.
    t.GetComponent<RectTransform>()->anchoredPosition = {100, 100};
    Draw();
    EXPECT_EQ(ui_->glyphBuilds(), builds);
    const Ink moved = InkOf();
    EXPECT_EQ(moved.x0, at.x0 + 20);
    EXPECT_EQ(moved.y0, at.y0 + 20);
    EXPECT_EQ(moved.coverage, at.coverage);

    t.text = "12345";
    Draw();
    Draw();
    EXPECT_EQ(ui_->glyphBuilds(), builds + 1);
    EXPECT_GT(InkOf().width(), moved.width());

    EXPECT_EQ(ui_->cachedTexts(), 1);
    Destroy(t.gameObject());
    Frames(1);
    for (int i = 0; i < 250; ++i) Draw();  // a sweep every 120 pictures
    EXPECT_EQ(ui_->cachedTexts(), 0);
}

// With best fit a number far too long for its box draws smaller, inside the box, filling most of
// its width.
TEST_F(UiRendererTest, ABestFitLabelDrawsInsideItsBoxAtTheSizeItChose) {
    Canvas& canvas = MakeCanvas();
    Text& t = MakeLabel(canvas, "-2147483648", "DejaVu Sans Bold", {600, 200});
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 20;
    t.resizeTextMaxSize = 150;
    Draw();
    const Rect box = t.GetComponent<RectTransform>()->ScreenRect();
    const Ink ink = InkOf();
    ASSERT_GE(ink.x1, 0);
    EXPECT_GE(static_cast<float>(ink.x0), box.x);
    EXPECT_LE(static_cast<float>(ink.x1 + 1), box.x + box.width);
    EXPECT_GE(static_cast<float>(ink.y0), box.y);
    EXPECT_LE(static_cast<float>(ink.y1 + 1), box.y + box.height);
    EXPECT_GT(static_cast<float>(ink.width()), box.width * 0.9f);
    EXPECT_LT(t.Layout().fontSize, 150);
}

// What the scene renderer leaves unshaded: only images the UI paints fully opaque, and only
// their parts that are opaque to the pixel. Every rectangle given must come out as the image's
// own colour when the UI is drawn over anything.
TEST_F(UiRendererTest, OpaqueRectsCoverOnlyWhatTheImagesPaintOpaque) {
    RegisterBuiltinSprites();
    struct Case {
        const char* what;
        std::function<void(Image&)> set;
        bool covers;
    };
    const Case cases[] = {
        {"a plain image", [](Image&) {}, true},
        {"a see-through colour", [](Image& i) { i.color.a = 0.5f; }, false},
        {"a fading group",
         [](Image& i) { i.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f; }, false},
        {"a round sprite", [](Image& i) { i.sprite = MakeBuiltinSprite("Circle"); }, false},
        {"a rounded card, sliced",
         [](Image& i) {
             i.sprite = MakeBuiltinSprite("RoundedRect");
             i.type = ImageType::Sliced;
         },
         true},
        {"a rounded card, stretched", [](Image& i) { i.sprite = MakeBuiltinSprite("RoundedRect"); },
         false},
        {"a turned image",
         [](Image& i) {
             i.transform().SetLocalEulerAngles({0, 0, 10});
         },
         false},
        {"a half-filled bar",
         [](Image& i) {
             i.type = ImageType::Filled;
             i.fillMethod = FillMethod::Horizontal;
             i.fillAmount = 0.5f;
         },
         false},
        {"a small badge",
         [](Image& i) {
             RectTransform* rt = i.GetComponent<RectTransform>();
             rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
             rt->sizeDelta = {150, 150};  // 30 pixels
         },
         false},
    };
    int picture = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas& canvas = MakeCanvas();
        Image& image = MakeImage(canvas, Color::white());
        c.set(image);
        std::vector<glm::ivec4> rects;
        ui_->OpaqueRects(++picture, kCanvasSize, kCanvasSize, rects);
        ASSERT_EQ(rects.size(), c.covers ? 1u : 0u);
        if (c.covers) {
            Draw();
            const glm::ivec4 r = rects.front();
            EXPECT_GT((r.z - r.x) * (r.w - r.y), kCanvasSize * kCanvasSize / 2)
                << "most of the image";
            for (int y = r.y; y < r.w; ++y)
                for (int x = r.x; x < r.z; ++x)
                    ASSERT_EQ(At(x, y), glm::u8vec4(255, 255, 255, 255)) << x << ", " << y;
        }
        canvas.gameObject().SetActive(false);
    }
}

// The portrait reference on this square picture: a frame 121.5 px wide in the middle (47.25 to
// 168.75). An image across the frame's width is drawn, and reported opaque, from edge to edge of
// the picture; a box that runs past the frame's right edge is cut there, its opaque rectangle
// too (no margin at a cut edge: the scissor's edge is hard); a label never stretches.
TEST_F(UiRendererTest, OnAWideScreenOnlyFrameWideImagesRunPastThePortraitFrame) {
    Canvas& canvas = MakeCanvas();
    canvas.referenceResolution = {1080.0f, 1920.0f};
    Image& band = MakeImage(canvas, Color(1, 0, 0, 1));
    band.GetComponent<RectTransform>()->anchorMax = {1, 0.25f};  // the bottom quarter
    GameObject& boxGo = CreateGameObject("Box", &canvas.transform());
    RectTransform& box = boxGo.AddComponent<RectTransform>();
    box.anchoredPosition = {400, 300};  // 0..800 units right of the centre, 200 units tall
    box.sizeDelta = {800, 200};
    boxGo.AddComponent<Image>().color = Color(0, 1, 0, 1);
    Text& label = MakeLabel(canvas, "WIDE", "DejaVu Sans Bold", {1080, 300});
    label.GetComponent<RectTransform>()->anchoredPosition = {0, -300};
    Draw();
    const int bandRow = 20, boxRow = kCanvasSize / 2 + 34;
    for (const int x : {0, 20, 108, 195, kCanvasSize - 1})
        EXPECT_EQ(At(x, bandRow), glm::u8vec4(255, 0, 0, 255)) << x << ": the band";
    EXPECT_EQ(At(166, boxRow), glm::u8vec4(0, 255, 0, 255)) << "the box inside the frame";
    EXPECT_EQ(At(172, boxRow), glm::u8vec4(0, 0, 0, 255)) << "and cut at its edge";
    EXPECT_EQ(At(205, boxRow), glm::u8vec4(0, 0, 0, 255));
    int labelInkOutside = 0;
    for (int y = kCanvasSize / 2 - 50; y < kCanvasSize / 2; ++y)
        for (int x = 0; x < kCanvasSize; ++x)
            if ((x < 46 || x > 170) && At(x, y).r > 64) ++labelInkOutside;
    EXPECT_EQ(labelInkOutside, 0) << "the label stays in the frame";

    std::vector<glm::ivec4> rects;
    ui_->OpaqueRects(7, kCanvasSize, kCanvasSize, rects);
    ASSERT_EQ(rects.size(), 1u) << "the box is too small to count; the band is not";
    EXPECT_EQ(rects.front().x, 0);
    EXPECT_EQ(rects.front().z, kCanvasSize) << "the band, edge to edge";
    box.sizeDelta = {800, 800};  // large enough to count: 108..198 x 96.75..186.75 px
    rects.clear();
    ui_->OpaqueRects(8, kCanvasSize, kCanvasSize, rects);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects.back(), glm::ivec4(110, 99, 169, 184)) << "cut at the frame's edge";
}

}  // namespace

#endif
