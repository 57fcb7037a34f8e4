// Pictures of the real content: the loading scene's caption and bar drawn offscreen in process,
// and its title at the reference phone size, the first level's road from the game binary's
// --screenshot, and the log console's window through the ImGui layer. desktop_tests is also built
// when the desktop library is not; without the GL headers this file is empty.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>
#include <imgui.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Debug.h"
#include "engine/content/ContentLoader.h"
#include "engine/gl/ImGuiLayer.h"
#include "engine/gl/OffscreenGL.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/UiRenderer.h"
#include "engine/host/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/screenConsole.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameTest.h"
#include "tests/support/OffscreenTest.h"
#include "tests/support/ReplayShot.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using test::Close;
using test::kShotHeight;
using test::kShotWidth;
using test::Picture;
using test::Rgb;

Rgb FromHex(unsigned hex) {
    return {static_cast<int>((hex >> 16) & 0xff), static_cast<int>((hex >> 8) & 0xff),
            static_cast<int>(hex & 0xff)};
}

class LoadingPictureTest : public test::Offscreen<test::EngineTest> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenOffscreen(kShotWidth, kShotHeight);
        if (this->HasFatalFailure()) return;
        renderer_ = std::make_unique<Renderer>();
        ui_ = std::make_unique<UiRenderer>();
        renderer_->AddOverlay([this](int w, int h) { ui_->Draw(w, h); });
        ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
        SceneManager::Instance().LoadScene(0);  // the loading scene, first in the build list
    }
    void TearDown() override {
        ui_.reset();
        renderer_.reset();
        Offscreen::TearDown();
    }
    template <class T>
    T& Find(const std::string& path) {
        GameObject* go = Scene::Current().Find(path);
        if (!go) throw std::runtime_error("no object " + path);
        return *go->GetComponent<T>();
    }
    Picture Draw() {
        gl_->Bind();
        renderer_->Render(kShotWidth, kShotHeight);
        return Picture(gl_->ReadPixels(), kShotWidth, kShotHeight, true);
    }

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
};

// The caption's ink sits in its rectangle, centred, as wide as the model measures it, in its
// colour; nothing of it spills out of the rectangle.
TEST_F(LoadingPictureTest, CaptionInkFillsTheMeasuredLineInsideItsRectangle) {
    Text& caption = Find<Text>("/LoadingCanvas/Caption");
    const Rect r = caption.GetComponent<RectTransform>()->ScreenRect();
    const Picture pic = Draw();
    const Rgb inkColour = FromHex(0x3b3b3b);
    int inside = 0, outside = 0;
    int minX = kShotWidth, maxX = -1;
    const int margin = 40;
    for (int y = static_cast<int>(r.y) - margin; y < static_cast<int>(r.y + r.height) + margin; ++y)
        for (int x = static_cast<int>(r.x) - margin; x < static_cast<int>(r.x + r.width) + margin;
             ++x) {
            if (x < 0 || y < 0 || x >= kShotWidth || y >= kShotHeight) continue;
            if (!Close(pic.At(x, y), inkColour, 40)) continue;
            if (r.Contains({x + 0.5f, y + 0.5f})) {
                ++inside;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            } else {
                ++outside;
            }
        }
    EXPECT_GT(inside, 150) << "caption ink pixels";
    EXPECT_EQ(outside, 0);
    // The model's width of the line in pixels (canvas scale 540 / 1080); glyph side bearings
    // make the ink a little narrower than the advances.
    const float scale = static_cast<float>(kShotWidth) / 1080.0f;
    const float want = caption.preferredWidth() * scale;
    const float ink = static_cast<float>(maxX - minX + 1);
    EXPECT_GT(ink, want * 0.9f);
    EXPECT_LE(ink, want + 1.0f);
    EXPECT_NEAR((static_cast<float>(minX + maxX + 1)) * 0.5f, r.center().x, 3.0f);
}

// The bar's fill is drawn from the left up to the fill amount and not beyond: along the bar's
// middle row, pixels left of the cut are the fill's green, right of it the bar's own colour.
TEST_F(LoadingPictureTest, BarFillStopsAtTheFillAmount) {
    Image& fill = Find<Image>("/LoadingCanvas/Bar/Fill");
    const Rect fr = fill.GetComponent<RectTransform>()->ScreenRect();
    const Rgb bar = FromHex(0xe3d5c0);
    const int y = static_cast<int>(fr.center().y);
    for (float amount : {0.0f, 0.37f, 0.8f, 1.0f}) {
        SCOPED_TRACE(fmt::format("fill amount {}", amount));
        fill.fillAmount = amount;
        const Picture pic = Draw();
        const float cut = fr.x + fr.width * amount;
        int green = 0, plain = 0, wrong = 0;
        // Away from the rounded ends and two pixels either side of the cut.
        for (int x = static_cast<int>(fr.x) + 16; x < static_cast<int>(fr.x + fr.width) - 16; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            if (std::fabs(cx - cut) < 2.0f) continue;
            const Rgb p = pic.At(x, y);
            const bool isGreen = p.g > p.r + 40 && p.g > p.b + 20;
            if (cx < cut) {
                isGreen ? ++green : ++wrong;
            } else {
                Close(p, bar, 6) ? ++plain : ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
        if (amount > 0.1f) {
            EXPECT_GT(green, 0);
        }
        if (amount < 0.9f) {
            EXPECT_GT(plain, 0);
        }
    }
}

// The loading title at the reference phone size, 1080 x 1920, where it is 140 pixels tall: in
// bold, and crisp. Along rows through its letters, the runs of full ink (its strokes) are as
// thick as the bold face draws them at that size, and an edge between ink and background takes
// at most a pixel or two of blend: glyphs baked smaller than they are drawn blur every edge over
// several pixels and thin the strokes.
class LoadingTitlePicture : public test::Offscreen<test::EngineTest> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenOffscreen(1080, 1920);
        if (this->HasFatalFailure()) return;
        renderer_ = std::make_unique<Renderer>();
        ui_ = std::make_unique<UiRenderer>();
        renderer_->AddOverlay([this](int w, int h) { ui_->Draw(w, h); });
        ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
        SceneManager::Instance().LoadScene(0);
    }
    void TearDown() override {
        ui_.reset();
        renderer_.reset();
        Offscreen::TearDown();
    }
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
};

TEST_F(LoadingTitlePicture, TheTitleIsBoldAndCrispAtTheReferenceSize) {
    GameObject* go = Scene::Current().Find("/LoadingCanvas/Title");
    ASSERT_TRUE(go);
    Text& title = *go->GetComponent<Text>();
    EXPECT_EQ(FontMetrics::FaceOf(title.font), FontFace::Bold);
    const Rect r = go->GetComponent<RectTransform>()->ScreenRect();
    gl_->Bind();
    renderer_->Render(1080, 1920);
    const Picture pic(gl_->ReadPixels(), 1080, 1920, true);
    const fs::path png = fs::path(::testing::TempDir()) / "loading-title-1080x1920.png";
    EXPECT_TRUE(Screenshot::Write(png, 1080, 1920, GL_COLOR_ATTACHMENT0));
    std::printf("loading picture: %s\n", png.string().c_str());
    const Rgb ink = FromHex(0xc8453a), paper = FromHex(0xf7efe2);
    // How far a pixel is from paper towards ink, 0 to 1, by its green (the channel that differs
    // most).
    auto inkness = [&](Rgb p) {
        return std::clamp(static_cast<float>(paper.g - p.g) / static_cast<float>(paper.g - ink.g),
                          0.0f, 1.0f);
    };
    std::vector<int> strokes;
    int edges = 0, blend = 0;
    // Rows across the middle of the line (the x-height band of "aki un"), every fourth.
    const float mid = r.y + r.height * 0.5f;
    const float fs = static_cast<float>(title.fontSize);
    for (int y = static_cast<int>(mid - fs * 0.2f); y < static_cast<int>(mid + fs * 0.15f);
         y += 4) {
        int run = 0, partial = 0;
        bool inInk = false;
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const float k = inkness(pic.At(x, y));
            if (k > 0.9f) {
                if (!inInk && partial > 0) {
                    ++edges;
                    blend += partial;
                }
                inInk = true;
                ++run;
                partial = 0;
            } else {
                if (inInk) {
                    strokes.push_back(run);
                    run = 0;
                    inInk = false;
                }
                if (k > 0.1f)
                    ++partial;
                else
                    partial = 0;
            }
        }
    }
    ASSERT_GT(strokes.size(), 20u);
    std::sort(strokes.begin(), strokes.end());
    const int median = strokes[strokes.size() / 2];
    EXPECT_GE(median, 16) << "strokes of the bold face at 140 pixels";
    ASSERT_GT(edges, 20);
    EXPECT_LE(static_cast<float>(blend) / static_cast<float>(edges), 1.6f)
        << "pixels of blend at a rising edge";
}

// The first level in the real game binary, offscreen: a picture after the game scene and level
// 1 are up shows the road in band 0's colour in the lower half of the screen. Lit, the road is
// the band colour scaled by the light (and clipped at white), so a pixel counts as road when
// scaling the band colour by its blue ratio gives its red and green.
TEST(FirstLevelPicture, RoadShowsInItsBandColourInTheLowerHalf) {
    const test::Shot shot = test::GameShot("road", "", 3.0f);
    ASSERT_FALSE(shot.px.empty());
    const int w = shot.w, h = shot.h;
    const Picture pic(shot.px, w, h, false);

    auto bandLike = [](Rgb p, Rgb band) {
        const float k = static_cast<float>(p.b) / static_cast<float>(band.b);
        if (k < 0.5f || k > 1.6f) return false;
        auto lit = [k](int c) { return std::min(255, static_cast<int>(std::lround(c * k))); };
        return std::abs(lit(band.r) - p.r) <= 14 && std::abs(lit(band.g) - p.g) <= 14;
    };
    const Rgb band0 = FromHex(0xf2d7a6), band1 = FromHex(0xb8e0c8), band2 = FromHex(0xf6b8b8);
    int road = 0, otherBands = 0;
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb p = pic.At(x, y);
            if (bandLike(p, band0)) ++road;
            if (bandLike(p, band1) || bandLike(p, band2)) ++otherBands;
        }
    EXPECT_GT(road, w * h / 50) << "road pixels in the lower half";
    EXPECT_LT(otherBands, road / 10);
}

// The log console through the ImGui layer, offscreen, for a few frames: its window is drawn
// where its rectangle says, a press in the title strip drags it and a press lower down does
// not.
class ConsoleGuiTest : public test::Offscreen<test::EngineTest> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenOffscreen(kShotWidth, kShotHeight);
        if (this->HasFatalFailure()) return;
        layer_ = std::make_unique<ImGuiLayer>();
    }
    void TearDown() override {
        layer_.reset();
        Offscreen::TearDown();
    }
    // One drawn frame over a black screen, with the mouse where given.
    Picture Frame(glm::vec2 mouse = {-1, -1}, bool down = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(mouse.x, mouse.y);
        io.MouseDown[0] = down;
        gl_->Bind();
        glViewport(0, 0, kShotWidth, kShotHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        layer_->Frame(kShotWidth, kShotHeight, 1.0f / 60.0f);
        return Picture(gl_->ReadPixels(), kShotWidth, kShotHeight, true);
    }
    void ExpectAnAlertStripThatGoes(const char* name);
    std::unique_ptr<ImGuiLayer> layer_;
};

TEST_F(ConsoleGuiTest, ConsoleWindowIsDrawnAtItsRectangleAndDragsByItsTitleStrip) {
    GameObject& go = CreateGameObject("Console");
    screenConsole& console = go.AddComponent<screenConsole>();
    Frames(1);
    console.windowRect = {40, 100, 300, 200};
    Debug::Log("first line");
    Debug::LogWarning("a warning");
    Debug::LogError("an error");
    ASSERT_EQ(console.logs.size(), 3u);

    Picture pic = Frame();
    EXPECT_EQ(layer_->gui().windowsDrawn, 1);
    // Screen rectangles are from the top; the picture's rows from the bottom.
    auto lit = [&](const Picture& p, int x, int yFromTop) {
        const Rgb c = p.At(x, kShotHeight - 1 - yFromTop);
        return c.r + c.g + c.b > 0;
    };
    EXPECT_TRUE(lit(pic, 190, 200)) << "inside the window";
    EXPECT_FALSE(lit(pic, 20, 200)) << "left of the window";
    EXPECT_FALSE(lit(pic, 190, 320)) << "below the window";
    // Somewhere in the window a pixel of each severity's colour: white, yellow, red text.
    bool yellow = false, red = false;
    for (int y = 100; y < 300; ++y)
        for (int x = 40; x < 340; ++x) {
            const Rgb c = pic.At(x, kShotHeight - 1 - y);
            yellow = yellow || (c.r > 200 && c.g > 180 && c.b < 60);
            red = red || (c.r > 200 && c.g < 60 && c.b < 60);
        }
    EXPECT_TRUE(yellow);
    EXPECT_TRUE(red);

    // Press in the title strip and move: the window follows.
    Frame({120, 110}, true);
    Frame({150, 150}, true);
    Frame({150, 150}, false);
    EXPECT_FLOAT_EQ(console.windowRect.x, 70);
    EXPECT_FLOAT_EQ(console.windowRect.y, 140);
    // Press lower in the window and move: it stays.
    Frame({150, 250}, true);
    Frame({200, 300}, true);
    Frame({200, 300}, false);
    EXPECT_FLOAT_EQ(console.windowRect.x, 70);
    EXPECT_FLOAT_EQ(console.windowRect.y, 140);

    console.show = false;
    pic = Frame();
    EXPECT_EQ(layer_->gui().windowsDrawn, 0);
    EXPECT_FALSE(lit(pic, 190, 200));
}

// A fault the player must hear about (a save that cannot be read, a level refused) shows as a
// strip of light text on a dark backing across the top of the window, over whatever is drawn,
// and goes away by itself after a few seconds: one raised while the window is open, and one
// raised at start-up before the window opened (a second copy on the data folder, a damaged file).
TEST_F(ConsoleGuiTest, AnAlertShowsAsAReadableStripAlongTheTopAndThenGoes) {
    for (const bool beforeTheWindow : {false, true}) {
        SCOPED_TRACE(beforeTheWindow ? "raised before the window opened" : "raised while open");
        if (beforeTheWindow) {
            TearDown();
            EngineTest::SetUp();
            OpenOffscreen(kShotWidth, kShotHeight);
            Debug::Alert("data: another copy of the game (process 1) is using this folder");
            layer_ = std::make_unique<ImGuiLayer>();
        } else {
            Debug::Alert("save: save.dat could not be read (is a directory); it was moved aside");
        }
        ExpectAnAlertStripThatGoes(beforeTheWindow ? "before" : "open");
    }
}

void ConsoleGuiTest::ExpectAnAlertStripThatGoes(const char* name) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(kShotWidth, kShotHeight);
    gl_->Bind();
    glViewport(0, 0, kShotWidth, kShotHeight);
    glClearColor(0.95f, 0.85f, 0.65f, 1);  // a bright road behind it
    for (int i = 0; i < 2; ++i) {          // a window that sizes itself shows from its second frame
        glClear(GL_COLOR_BUFFER_BIT);
        layer_->Frame(kShotWidth, kShotHeight, 1.0f / 60.0f);
    }
    const std::filesystem::path png = std::filesystem::temp_directory_path() /
                                      fmt::format("makirun-alert-{}-{}.png", name, getpid());
    EXPECT_TRUE(Screenshot::Write(png, kShotWidth, kShotHeight, GL_COLOR_ATTACHMENT0));
    std::printf("alert picture: %s\n", png.string().c_str());
    const Picture pic(gl_->ReadPixels(), kShotWidth, kShotHeight, true);
    auto top = [&](int x, int yFromTop) { return pic.At(x, kShotHeight - 1 - yFromTop); };
    int dark = 0, light = 0, strip = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 12; x < kShotWidth - 12; ++x) {
            const Rgb c = top(x, y);
            const int sum = c.r + c.g + c.b;
            ++strip;
            if (sum < 200) ++dark;
            if (sum > 500 && c.b > 150) ++light;  // the text, not the road behind
        }
    EXPECT_GT(dark, strip / 2) << "a dark backing across the top";
    EXPECT_GT(light, 40) << "light text on it";
    const Rgb below = top(kShotWidth / 2, kShotHeight / 2);
    EXPECT_GT(below.r, 200) << "the picture below the strip is untouched";

    for (int i = 0; i < 9 * 60; ++i) layer_->Frame(kShotWidth, kShotHeight, 1.0f / 60.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    layer_->Frame(kShotWidth, kShotHeight, 1.0f / 60.0f);
    const Picture later(gl_->ReadPixels(), kShotWidth, kShotHeight, true);
    const Rgb gone = later.At(kShotWidth / 2, kShotHeight - 1 - 20);
    EXPECT_GT(gone.r, 200) << "gone after its few seconds";
}

// The inspector over the real game scene: every kind of component the scene holds is shown
// with its fields (one object of each set of component types selected in turn) without a fault.
class InspectorTest : public test::GameTest {};

TEST_F(InspectorTest, ShowsTheFieldsOfEveryKindOfObjectInTheGameScene) {
    setenv("LP_NUM_THREADS", "2", 0);
    std::string error;
    auto gl = OffscreenGL::Create(kShotWidth, kShotHeight, &error);
    ASSERT_TRUE(gl) << error;
    Boot();
    Frames(30);
    ImGuiLayer layer;
    layer.ToggleInspector();
    std::set<std::string> seen;
    int shown = 0;
    for (const auto& obj : Scene::Current().Objects()) {
        std::string kinds;
        for (const auto& c : obj->components()) kinds += std::string(c->TypeName()) + ",";
        if (!seen.insert(kinds).second) continue;
        layer.Select(obj.get());
        gl->Bind();
        layer.Frame(kShotWidth, kShotHeight, 1.0f / 60.0f);
        ++shown;
    }
    EXPECT_GT(shown, 20);
    EXPECT_TRUE(layer.inspectorOpen());
}

}  // namespace

#endif

namespace {

// Every scene `--scene` opens shows its content: a camera frames it and a light shows its
// shapes. Each picture must hold more than the clear colour, and the thing the scene is about
// must be there (the red spinner and runner, the road, the buttons).
TEST(DemoScenePictures, EverySceneTheGameCanOpenShowsItsContent) {
    struct Case {
        const char* scene;
        bool (*content)(Rgb);
        const char* what;
    };
    const Case cases[] = {
        {"demo", [](Rgb p) { return p.r > 180 && p.g < 110 && p.b < 150; }, "the red spinner"},
        {"spline_demo", [](Rgb p) { return p.r > 200 && p.g > 180 && p.b > 130 && p.b < 200; },
         "the road"},
        {"ui_demo", [](Rgb p) { return p.g > 150 && p.r < 120 && p.b < 130; }, "the Fill button"},
        {"platforms_demo", [](Rgb p) { return p.r < 90 && p.g > 150 && p.b > 100; },
         "the generated trees beside the platform"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const test::Shot shot = test::GameShot(c.scene, fmt::format("--scene {}", c.scene), 1.0f);
        ASSERT_FALSE(shot.px.empty());
        const int w = shot.w, h = shot.h;
        const Picture pic(shot.px, w, h, false);
        const Rgb clear = pic.At(0, 0);
        int notClear = 0, content = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb p = pic.At(x, y);
                if (p.r != clear.r || p.g != clear.g || p.b != clear.b) ++notClear;
                if (c.content(p)) ++content;
            }
        EXPECT_GT(notClear, w * h / 20) << "pixels other than the clear colour";
        EXPECT_GT(content, w * h / 500) << c.what;
    }
}

}  // namespace
