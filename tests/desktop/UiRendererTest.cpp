// UiRenderer on small fixtures, offscreen: filled images cover exactly what the model's
// FillCovers answers, sliced images keep their borders, canvases stack by sorting order, and a
// world-space canvas shows where the main camera sees it. desktop_tests is also built when the
// desktop library is not; without the GL headers this file is empty.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/content/TypeRegistry.h"
#include "platform/desktop/OffscreenGL.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/ui/BuiltinSprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "tests/support/EngineTest.h"
#include "tests/support/OffscreenTest.h"

using namespace platform;

namespace {

constexpr int kSize = 216;  // a 1080-wide reference at a fifth of its size

class UiRendererTest : public test::Offscreen<test::EngineTest> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenOffscreen(kSize, kSize);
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
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui_->Draw(kSize, kSize);
        pixels_ = gl_->ReadPixels();
    }
    glm::u8vec4 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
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
    const float h = 1.5f / kSize;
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
                    for (int y = 0; y < kSize; y += 3)
                        for (int x = 0; x < kSize; x += 3) {
                            const glm::vec2 uv((x + 0.5f) / kSize, (y + 0.5f) / kSize);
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
    EXPECT_GT(At(kSize / 2, kSize / 2).r, 240);
    EXPECT_GT(At(kSize / 2, 1).r, 240) << "the edge's middle is straight and filled";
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
    EXPECT_EQ(At(kSize / 2, kSize / 2), glm::u8vec4(255, 0, 0, 255));
    top.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Draw();
    const glm::u8vec4 p = At(kSize / 2, kSize / 2);
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.b, 128, 2);
    top.gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(At(kSize / 2, kSize / 2), glm::u8vec4(0, 0, 255, 255));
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
    EXPECT_EQ(At(kSize / 2, kSize / 2), glm::u8vec4(0, 255, 0, 255));
    // tan(30 deg) * 10 = 5.77 units to the top edge: the panel reaches 2 / 5.77 of the way.
    const int reach = static_cast<int>(kSize / 2 * (2.0f / 5.7735f));
    EXPECT_EQ(At(kSize / 2 + reach - 3, kSize / 2).g, 255);
    EXPECT_EQ(At(kSize / 2 + reach + 3, kSize / 2).g, 0);
    EXPECT_EQ(At(kSize / 2, kSize / 2 - reach - 3).g, 0);
    panel.transform().SetPosition({0, 0, -10});
    Draw();
    EXPECT_EQ(At(kSize / 2, kSize / 2).g, 0);
}

}  // namespace

#endif
