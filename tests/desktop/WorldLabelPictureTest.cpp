// Labels in the 3D view, offscreen. A small fixture pins how a label meets the scene (hidden
// behind a box, shown in front of it and on its own backing, left out by a camera that does not
// draw its layer, drawn by every camera that does); the real first and fourth starting levels,
// played to the end, show every label they hold. desktop_tests is also built when the desktop
// library is not; without the GL headers this file is empty.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/app/LaunchOptions.h"
#include "engine/content/TypeRegistry.h"
#include "engine/gl/OffscreenGL.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/UiRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/GameTest.h"
#include "tests/support/Pixels.h"

using namespace engine;

namespace {

using test::kShotHeight;
using test::kShotWidth;

// Offscreen picture with the scene renderer and the UI attached to it, as the game draws.
struct Painter {
    explicit Painter(int w, int h) {
        setenv("LP_NUM_THREADS", "2", 0);
        std::string error;
        gl = OffscreenGL::Create(w, h, &error);
        if (!gl) {
            ADD_FAILURE() << error;
            return;
        }
        renderer = std::make_unique<Renderer>();
        ui = std::make_unique<UiRenderer>();
        ui->Attach(*renderer);
    }
    ~Painter() {
        ui.reset();
        renderer.reset();
        gl.reset();
    }
    std::vector<uint8_t> Draw() {
        gl->Bind();
        renderer->Render(gl->width(), gl->height());
        return gl->ReadPixels();
    }
    std::unique_ptr<OffscreenGL> gl;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiRenderer> ui;
};

// The camera comes by its registered name: Camera.h and the UI's Rect do not mix in one file.
Component& AddCamera(GameObject& go) {
    return go.AddComponent(TypeRegistry::Find("Camera")->createComponent());
}
void SetLabelCameraField(Component& cam, const char* field, const Json& value) {
    const TypeInfo* info = TypeRegistry::Find("Camera");
    ReadContext ctx;
    info->FindField(field)->read(info->fromBase(&cam), value, ctx);
}

// Pixels of the label's projected rectangle that differ between two pictures.
int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w, int h,
            const CameraPass& pass, RectTransform& rt) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& c : rt.GetWorldCorners()) {
        const glm::vec4 clip = pass.worldToClip * glm::vec4(c, 1.0f);
        if (clip.w <= 0.01f) return 0;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec2 px(static_cast<float>(pass.x) + (ndc.x * 0.5f + 0.5f) * pass.width,
                           static_cast<float>(pass.y) + (ndc.y * 0.5f + 0.5f) * pass.height);
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
    }
    const int x0 = std::max(0, static_cast<int>(lo.x)),
              x1 = std::min(w, static_cast<int>(hi.x) + 1);
    const int y0 = std::max(0, static_cast<int>(lo.y)),
              y1 = std::min(h, static_cast<int>(hi.y) + 1);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4;
            const int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) +
                          std::abs(a[i + 2] - b[i + 2]);
            if (d > 60) ++n;
        }
    return n;
}

class WorldLabelFixtureTest : public test::EngineTest {
protected:
    static constexpr int kSize = 200;
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = kSize;
        Screen::height = kSize;
        painter_ = std::make_unique<Painter>(kSize, kSize);
        ASSERT_TRUE(painter_->gl);
    }
    void TearDown() override {
        painter_.reset();
        EngineTest::TearDown();
    }
    // A 4 x 2 label 10 units ahead of the camera at the origin, white text on a dark backing
    // quad laid exactly in the label's plane.
    Text& MakeLabel(float z) {
        GameObject& go = CreateGameObject("Label");
        go.transform().SetPosition({0, 0, z});
        go.AddComponent<RectTransform>().sizeDelta = {4, 2};
        go.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
        GameObject& backing = CreateGameObject("Backing", &go.transform());
        backing.transform().SetLocalScale({4, 2, 1});
        backing.transform().SetEulerAngles({0, 180, 0});  // the quad faces the camera
        backing.AddComponent<MeshFilter>().mesh = MakeBuiltinMesh("quad");
        auto dark = std::make_shared<Material>("Dark", Color(0.05f, 0.05f, 0.1f));
        dark->smoothness = 0.0f;
        backing.AddComponent<MeshRenderer>().SetSharedMaterial(dark);
        GameObject& t = CreateGameObject("Text", &go.transform());
        t.transform().SetLocalScale(glm::vec3(0.01f));
        t.AddComponent<RectTransform>().sizeDelta = {400, 200};
        Text& text = t.AddComponent<Text>();
        text.text = "+1";
        text.fontSize = 150;
        text.color = Color(1, 1, 1, 1);
        text.alignment = TextAnchor::MiddleCenter;
        return text;
    }
    // White text pixels in the middle third of the picture.
    int Ink() {
        const std::vector<uint8_t> px = painter_->Draw();
        int n = 0;
        for (int y = kSize / 3; y < kSize * 2 / 3; ++y)
            for (int x = kSize / 3; x < kSize * 2 / 3; ++x) {
                const size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
                if (px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200) ++n;
            }
        return n;
    }
    std::unique_ptr<Painter> painter_;
};

TEST_F(WorldLabelFixtureTest, LabelsMeetTheSceneByDepthAndByLayer) {
    GameObject& camGo = CreateGameObject("Camera");
    Component& cam = AddCamera(camGo);
    SetLabelCameraField(cam, "backgroundColor", "#204060");
    Text& label = MakeLabel(10.0f);
    EXPECT_GT(Ink(), 100) << "on its coplanar backing, the label wins";

    GameObject& wall = CreateGameObject("Wall");
    wall.transform().SetPosition({0, 0, 6});
    wall.transform().SetLocalScale({6, 6, 0.2f});
    wall.AddComponent<MeshFilter>().mesh = MakeBuiltinMesh("box");
    wall.AddComponent<MeshRenderer>().SetSharedMaterial(
        std::make_shared<Material>("Red", Color(0.8f, 0.1f, 0.1f)));
    EXPECT_EQ(Ink(), 0) << "behind a wall, hidden";
    wall.transform().SetPosition({0, 0, 14});
    EXPECT_GT(Ink(), 100) << "in front of the wall, shown";

    // A camera that does not draw the label's layer leaves it out; the mask of one that does
    // keeps it.
    label.transform().parent()->gameObject().layer = 5;
    SetLabelCameraField(cam, "cullingMask", ~(1 << 5));
    EXPECT_EQ(Ink(), 0) << "layer 5 masked out";
    SetLabelCameraField(cam, "cullingMask", 1 << 5);
    EXPECT_GT(Ink(), 100) << "only layer 5 drawn";
}

// Two cameras side by side, each over half the picture: the label shows in both halves, as each
// camera draws it in its own pass.
TEST_F(WorldLabelFixtureTest, EveryCameraThatDrawsTheLayerDrawsTheLabel) {
    for (int i = 0; i < 2; ++i) {
        GameObject& camGo = CreateGameObject(fmt::format("Camera {}", i));
        Component& cam = AddCamera(camGo);
        SetLabelCameraField(cam, "depth", i);
        SetLabelCameraField(cam, "rect", Json::array({0.5 * i, 0, 0.5, 1}));
    }
    MakeLabel(10.0f);
    const std::vector<uint8_t> px = painter_->Draw();
    int ink[2] = {0, 0};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
            if (px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200) ++ink[x < kSize / 2 ? 0 : 1];
        }
    EXPECT_GT(ink[0], 50);
    EXPECT_GT(ink[1], 50);
    EXPECT_EQ(painter_->renderer->lastPasses().size(), 2u);
}

// A starting level played to the end in the game scene: twice a second the picture is taken
// with and without the world-space text, and every label that is in front of the drawing
// camera and inside its view must change pixels inside its projected rectangle at least once
// in the run.
class LevelLabelsTest : public test::GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelLabelsTest, EveryLabelShows) {
    using Zanfor::GameManager;
    using Zanfor::GameState;
    LaunchOptions::levelFile =
        fmt::format("{}/levels/{}.json", MAKIRUN_SOURCE_CONTENT_DIR, GetParam());
    Screen::width = kShotWidth;
    Screen::height = kShotHeight;
    Painter painter(kShotWidth, kShotHeight);
    ASSERT_TRUE(painter.gl);
    Boot();
    for (int i = 0; i < 600 && GameManager::Instance().currentGameState != GameState::MAIN_MENU;
         ++i)
        Frames(1);
    ASSERT_EQ(GameManager::Instance().currentGameState, GameState::MAIN_MENU);
    Frames(30);
    const glm::vec2 tap(kShotWidth * 0.5f, kShotHeight * 0.3f);
    Input::FeedPointerDown(tap);
    Frames(1);
    Input::FeedPointerUp(tap);
    Frames(1);

    struct Seen {
        bool active = false, inView = false, shown = false;
    };
    std::map<std::string, Seen> labels;
    auto pathOf = [](GameObject& go) {
        std::string p;
        for (Transform* t = &go.transform(); t; t = t->parent()) p = "/" + t->gameObject().name + p;
        return p;
    };
    int sellShownFor = 0;
    for (int step = 0; step < 400; ++step) {
        const GameState s = GameManager::Instance().currentGameState;
        if (s == GameState::END_GAME_COMPLETE || s == GameState::END_GAME_FAIL) break;
        // The runner waits at the bistro for the sell button; it is tapped after a second there.
        if (GameObject* sell =
                Scene::Current().Find("/Canvas/GameUI/Content/RestaurantParent/SellButton");
            sell && sell->activeInHierarchy()) {
            if (++sellShownFor == 3)
                if (auto* button = sell->GetComponent<Button>()) button->Click();
        }
        RunFor(0.5f);
        std::vector<Text*> texts;
        for (Component* c : Scene::Current().Components()) {
            auto* t = dynamic_cast<Text*>(c);
            if (!t || !t->canvas() || t->canvas()->rootCanvas()->isScreenSpace()) continue;
            const std::string path = pathOf(t->gameObject());
            if (path.find(GetParam()) == std::string::npos) continue;  // the level's own labels
            Seen& seen = labels[path];
            if (t->isActiveAndEnabled() && !t->text.empty() && t->DrawColor().a > 0.5f) {
                seen.active = true;
                texts.push_back(t);
            }
        }
        if (texts.empty()) continue;
        const std::vector<uint8_t> with = painter.Draw();
        for (Text* t : texts) t->SetEnabled(false);
        const std::vector<uint8_t> without = painter.Draw();
        for (Text* t : texts) t->SetEnabled(true);
        const CameraPass& pass = painter.renderer->lastPasses().back();
        for (Text* t : texts) {
            RectTransform* rt = t->GetComponent<RectTransform>();
            const glm::vec4 clip = pass.worldToClip * glm::vec4(t->transform().position(), 1.0f);
            if (clip.w <= 0.0f || std::abs(clip.x) > clip.w || std::abs(clip.y) > clip.w) continue;
            Seen& seen = labels[pathOf(t->gameObject())];
            seen.inView = true;
            if (Changed(with, without, kShotWidth, kShotHeight, pass, *rt) >= 6) seen.shown = true;
        }
    }
    EXPECT_EQ(GameManager::Instance().currentGameState, GameState::END_GAME_COMPLETE);
    // The tower holds more cubes than any run climbs: the cubes above the climb never come into
    // view, the ones it passes must show. Every other label must have come into view.
    int cubesShown = 0;
    for (const auto& [path, seen] : labels) {
        const bool cube = path.find("/Tower/") != std::string::npos;
        if (cube) {
            cubesShown += seen.shown;
        } else if (seen.active) {
            // Labels the run never shows (the bonus over a table not bought) are left out.
            EXPECT_TRUE(seen.inView) << path << " never came into view";
        }
        if (seen.inView) {
            EXPECT_TRUE(seen.shown) << path << " was in view but never showed";
        }
        if (::testing::Test::HasFailure() || std::getenv("MAKIRUN_LIST_LABELS"))
            std::printf("%s %s %s\n", path.c_str(), seen.inView ? "in-view" : "-",
                        seen.shown ? "shown" : "-");
    }
    EXPECT_GE(labels.size(), 10u);
    EXPECT_GE(cubesShown, 5);
}

INSTANTIATE_TEST_SUITE_P(StartingLevels, LevelLabelsTest,
                         ::testing::Values("StartLevel01", "StartLevel04"));

}  // namespace

#endif
