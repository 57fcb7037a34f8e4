// Pictures of the level-end tower in the first level of the real game scene, drawn offscreen in
// process through the game's own cameras: the foot of the tower where a run that earned nothing
// ends, with the BEST flag beside it, and high up during and after a climb to a big score. The PNGs
// stay in the test's temporary folder for a person to look at.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "engine/app/LaunchOptions.h"
#include "engine/content/AssetDatabase.h"
#include "engine/gl/OffscreenGL.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/UiRenderer.h"
#include "engine/host/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/LevelEndController.h"
#include "run/PlayerController.h"
#include "run/RestaurantController.h"
#include "run/RunContext.h"
#include "tests/support/GameTest.h"
#include "tests/support/OffscreenTest.h"
#include "tests/support/Pixels.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using test::Close;
using test::kShotHeight;
using test::kShotWidth;
using test::Picture;
using test::Rgb;

Rgb FromRgb(const Color& c) {
    return {static_cast<int>(c.r * 255.0f), static_cast<int>(c.g * 255.0f),
            static_cast<int>(c.b * 255.0f)};
}

// A lit surface of colour `c`: the colour scaled by the light (clipped at white).
bool LitLike(Rgb p, Rgb c) {
    const float k = static_cast<float>(p.b) / static_cast<float>(std::max(c.b, 1));
    if (k < 0.5f || k > 1.6f) return false;
    auto lit = [k](int v) { return std::min(255, static_cast<int>(std::lround(v * k))); };
    return std::abs(lit(c.r) - p.r) <= 14 && std::abs(lit(c.g) - p.g) <= 14;
}

// A lit surface of colour c where the sun's highlight (or the haze) may add the same white to
// every channel: p = k * c + w with w >= 0, solved from red and blue and checked on green.
bool LitOrShinyLike(Rgb p, Rgb c) {
    if (LitLike(p, c)) return true;
    const int cd = c.r - c.b, pd = p.r - p.b;
    if (std::abs(cd) < 20) return false;
    const float k = static_cast<float>(pd) / static_cast<float>(cd);
    const float w = static_cast<float>(p.r) - k * static_cast<float>(c.r);
    if (k < 0.5f || k > 1.6f || w < 0.0f) return false;
    return std::abs(k * static_cast<float>(c.g) + w - static_cast<float>(p.g)) <= 8.0f;
}

Color ColourOf(const std::string& material) {
    return AssetDatabase::Instance().Find<Material>(material)->color;
}

class TowerPictureTest : public test::Offscreen<test::GameTest> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        OpenOffscreen(kShotWidth, kShotHeight);
        if (this->HasFatalFailure()) return;
        renderer_ = std::make_unique<Renderer>();
        ui_ = std::make_unique<UiRenderer>();
        ui_->Attach(*renderer_);  // labels in every camera's pass, as the game draws them
        dir_ = fs::path(::testing::TempDir()) / fmt::format("makirun-tower-{}", getpid());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        ui_.reset();
        renderer_.reset();
        Offscreen::TearDown();
    }
    // Plays the first level with no input; from the moment its pieces have paid until the hand
    // reaches the tower the level's balance is held at `gained`, so the climb ends at the cube
    // that score reaches.
    void PlayToTheTower(int gained) {
        LaunchOptions::levelFile =
            fs::path(MAKIRUN_SOURCE_CONTENT_DIR) / "levels" / "StartLevel01.json";
        Boot();
        LaunchOptions::levelFile.clear();
        // The tower is what is looked at: the HUD's panels would cover its cubes.
        if (GameObject* hud = Scene::Current().Find("/Canvas")) hud->SetActive(false);
        // Colours are compared with the lit materials: the tower's own shadow would darken them.
        RenderSettings::shadows = false;
        Frames(5);
        Zanfor::GameManager::Instance().ChangeState(Zanfor::GameState::PLAY);
        level_ = Zanfor::LevelManager::Instance().CurrentLevel.Get();
        ASSERT_TRUE(level_);
        end_ = level_->levelEndController.Get();
        bool served = false;
        for (int i = 0; i < 90 * 60 && !end_->finishCube; ++i) {
            Frames(1);
            level_->GainedBalance = gained;
            // The runner waits at the bistro for the sell button (hidden with the HUD here).
            GameObject* cam = level_->restaurantCam.Get();
            if (!served && cam && cam->activeInHierarchy())
                if (auto* bistro = level_->restaurantController.Get()) {
                    bistro->SellSushies();
                    served = true;
                }
        }
        ASSERT_TRUE(end_->finishCube) << "the runner never reached the tower";
    }

    // Plays on for `seconds` (until the runner has arrived when negative: the hand rises and
    // the camera turns for 0.8 s, then the climb takes index / 30 + 2 seconds). Every frame, the
    // cubes as drawn must stand one on the other: none reaching into its neighbour's height or
    // below the road, whatever they are doing. Returns how far the worst one reached.
    float Climb(float seconds = -1.0f) {
        if (seconds < 0) seconds = 0.9f + static_cast<float>(end_->finishCube->cubeIndex / 30 + 2);
        float worst = 0.0f;
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            Frames(1);
            float below = 0.0f;  // the top of the cube under this one
            for (const auto& ref : end_->levelEndCubes) {
                auto* block = ref->GetComponentInChildren<MeshRenderer>();
                const Bounds b = block->bounds();
                const float ground = end_->transform().position().y;
                worst = std::max(worst, std::max(below, ground) - b.min.y);
                below = b.max.y;
            }
        }
        return worst;
    }

    Picture Draw(const std::string& name) {
        gl_->Bind();
        renderer_->Render(kShotWidth, kShotHeight);
        const fs::path png = dir_ / name;
        EXPECT_TRUE(Screenshot::Write(png, kShotWidth, kShotHeight, GL_COLOR_ATTACHMENT0));
        std::printf("tower picture: %s\n", png.string().c_str());
        return Picture(gl_->ReadPixels(), kShotWidth, kShotHeight, true);
    }

    // Where a point of the level end (in its own frame) shows in the picture of the camera
    // that is drawn on top; false when it is off screen or behind the camera.
    // The screen rectangle the runner's shown meshes cover (empty when none is in view).
    void RunnerOnScreen(int& x0, int& y0, int& x1, int& y1) const {
        x0 = y0 = 1 << 20;
        x1 = y1 = -(1 << 20);
        const Camera* cam = Camera::allCameras().back();
        std::vector<MeshRenderer*> parts;
        Zanfor::PlayerController::Instance->gameObject().GetComponentsInChildren(parts);
        for (const MeshRenderer* r : parts) {
            const Bounds b = r->bounds();
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                       (i & 4) ? b.max.z : b.min.z);
                const glm::vec3 p = cam->WorldToScreenPoint(corner);
                if (p.z <= 0) continue;
                x0 = std::min(x0, static_cast<int>(p.x) - 1);
                y0 = std::min(y0, static_cast<int>(p.y) - 1);
                x1 = std::max(x1, static_cast<int>(p.x) + 1);
                y1 = std::max(y1, static_cast<int>(p.y) + 1);
            }
        }
    }

    bool OnScreen(glm::vec3 local, int& x, int& y) const {
        const Camera* cam = Camera::allCameras().back();
        const glm::vec3 p = cam->WorldToScreenPoint(end_->transform().TransformPoint(local));
        x = static_cast<int>(p.x);
        y = static_cast<int>(p.y);
        return p.z > 0 && x >= 2 && y >= 2 && x < kShotWidth - 2 && y < kShotHeight - 2;
    }

    // The cubes of the tower in view: each front face shows one flat colour near its four
    // corners (a neighbour that grew over it, or fighting faces at a seam, would show another).
    // Cubes level with the runner's hand are skipped: the hand is in front of them.
    int CheckFlatFaces(const Picture& pic) {
        const float hand = level_->playerController->hand->transform().position().y -
                           end_->transform().position().y;
        int checked = 0;
        for (const auto& ref : end_->levelEndCubes) {
            const Zanfor::LevelEndCube* cube = ref.Get();
            const glm::vec3 c =
                end_->transform().InverseTransformPoint(cube->transform().position());
            if (std::fabs(c.y - hand) < 1.6f) continue;
            std::vector<Rgb> seen;
            for (float dx : {-1.2f, 1.2f})
                for (float dy : {-0.3f, 0.3f}) {
                    int x, y;
                    if (OnScreen(c + glm::vec3(dx, dy, 0.81f), x, y)) seen.push_back(pic.At(x, y));
                }
            if (seen.size() < 4) continue;
            ++checked;
            for (const Rgb& p : seen)
                EXPECT_TRUE(Close(p, seen[0], 6))
                    << cube->gameObject().name << ": " << p.r << "," << p.g << "," << p.b
                    << " beside " << seen[0].r << "," << seen[0].g << "," << seen[0].b;
        }
        return checked;
    }

    Zanfor::BaseLevel* level_ = nullptr;
    Zanfor::LevelEndController* end_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    fs::path dir_;
};

// A run that earned nothing ends at the foot of the tower: the bottom cube stands on the road
// (road under its front edge, not water), the runner stands on the road beside it (never sunk
// into it), and the faces are flat.
TEST_F(TowerPictureTest, AtScoreZeroTheTowerStandsOnTheRoad) {
    PlayToTheTower(0);
    ASSERT_EQ(end_->finishCube->cubeIndex, 0);
    EXPECT_LT(Climb(), 1e-3f);
    EXPECT_GE(Zanfor::PlayerController::Instance->Height(),
              Zanfor::PlayerController::kRunningHeight - 1e-5f);
    const Picture pic = Draw("tower-score-0.png");
    int rx0, ry0, rx1, ry1;
    RunnerOnScreen(rx0, ry0, rx1, ry1);
    EXPECT_LT(rx0, rx1) << "the runner stands in view at the foot of the tower";
    // The ground beside the bottom cube, either side of it, from its front to its back, where
    // the runner does not stand in front of it.
    const Rgb road = FromRgb(ColourOf("Road")), water = FromRgb(ColourOf("Water"));
    int onRoad = 0, onWater = 0, looked = 0;
    for (float x : {-2.2f, 2.2f})
        for (float z = -3.7f; z <= -2.29f; z += 0.2f) {
            int px, py;
            if (!OnScreen({x, 0.0f, z}, px, py)) continue;
            if (px >= rx0 && px <= rx1 && py >= ry0 && py <= ry1) continue;
            ++looked;
            onRoad += LitOrShinyLike(pic.At(px, py), road);
            onWater += LitOrShinyLike(pic.At(px, py), water);
        }
    EXPECT_GE(looked, 6) << "the foot of the tower is in view";
    EXPECT_EQ(onWater, 0) << "water beside the bottom cube";
    EXPECT_GT(onRoad, looked / 2) << "road beside the bottom cube";
    EXPECT_GT(CheckFlatFaces(pic), 2);
}

// Once the marker has flown in beside the cube of the new best, the whole flag and its BEST
// show: nothing of the tower stands in front of it, and each letter's quarter of the label
// holds ink (a flag behind the tower's front edge lost its T).
TEST_F(TowerPictureTest, TheBestFlagShowsWholeBesideTheTower) {
    PlayToTheTower(0);
    Climb();
    RunFor(1.0f);  // the marker flies in over half a second
    GameObject* marker = end_->highScoreObject.Get();
    ASSERT_TRUE(marker);
    Transform* flagAt = marker->transform().Find("Flag");
    Transform* labelAt = marker->transform().Find("Label/Text");
    ASSERT_TRUE(flagAt && labelAt);
    auto* label = labelAt->gameObject().GetComponent<Text>();
    const Picture with = Draw("tower-best-flag.png");
    label->SetEnabled(false);
    const Picture without = Draw("tower-best-flag-no-text.png");
    label->SetEnabled(true);
    const Camera* cam = Camera::allCameras().back();
    auto onScreen = [&](const glm::vec3& world, int& x, int& y) {
        const glm::vec3 p = cam->WorldToScreenPoint(world);
        x = static_cast<int>(p.x);
        y = static_cast<int>(p.y);
        return p.z > 0 && x >= 0 && y >= 0 && x < kShotWidth && y < kShotHeight;
    };
    // The flag's face towards the camera, sampled on a grid inside its edges.
    const Bounds b = flagAt->gameObject().GetComponent<MeshRenderer>()->bounds();
    int sampled = 0, flag = 0;
    for (float u = 0.1f; u < 0.95f; u += 0.1f)
        for (float v = 0.2f; v < 0.85f; v += 0.15f) {
            const glm::vec3 p(b.min.x + (b.max.x - b.min.x) * u, b.min.y + (b.max.y - b.min.y) * v,
                              b.max.z);
            int x, y;
            if (!onScreen(p, x, y)) continue;
            ++sampled;
            const Rgb c = with.At(x, y);
            // The flag's pink in its shade, the label's white, or the two blended at a glyph's
            // edge: never the tower's colours, the road's or the hand's.
            const bool pink = c.r > 150 && c.r > c.g + 25 && c.b > c.g;
            flag += pink || (c.r > 200 && c.g > 200 && c.b > 200);
        }
    EXPECT_GE(sampled, 40) << "the flag is in view";
    EXPECT_EQ(flag, sampled) << "something stands in front of the flag";
    // The label's ink, by quarters of its line from left to right as the camera sees it.
    const std::array<glm::vec3, 4> corners =
        labelAt->gameObject().GetComponent<RectTransform>()->GetWorldCorners();
    int ink[4] = {0, 0, 0, 0};
    for (int q = 0; q < 4; ++q)
        for (float u = 0.25f * q + 0.01f; u < 0.25f * (q + 1); u += 0.01f)
            for (float v = 0.05f; v < 0.95f; v += 0.02f) {
                // Bottom left, top left, top right, bottom right: u runs from left to right.
                const glm::vec3 p =
                    corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v;
                int x, y;
                if (!onScreen(p, x, y)) continue;
                const Rgb a = with.At(x, y), c = without.At(x, y);
                if (std::abs(a.r - c.r) + std::abs(a.g - c.g) + std::abs(a.b - c.b) > 90) ++ink[q];
            }
    for (int q = 0; q < 4; ++q)
        EXPECT_GT(ink[q], 10) << "letter "
                              << "BEST"[q];
}

// Up a climb to a high cube the cubes the runner passes punch; none grows over its neighbours,
// and half-way up the faces in view are flat.
TEST_F(TowerPictureTest, HighUpTheCubesPunchWithoutOverlapping) {
    PlayToTheTower(
        Zanfor::LevelEndCube::ScoreFor(80, Zanfor::RunContext::Tuning().levelEndScoreIncremental));
    ASSERT_EQ(end_->finishCube->cubeIndex, 80);
    EXPECT_LT(Climb(3.0f), 1e-3f);
    const Picture pic = Draw("tower-score-high-climbing.png");
    EXPECT_GT(CheckFlatFaces(pic), 2);
    EXPECT_LT(Climb(), 1e-3f);
    Draw("tower-score-high.png");
}

}  // namespace

#endif
