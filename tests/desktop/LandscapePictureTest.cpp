// Pictures of the game in landscape windows (800 x 600 and 1920 x 1080), drawn offscreen in
// process from the real game scene: the portrait layout stands whole in a centred frame as tall
// as the window, and the 3D view fills the sides. Each case plays what a player does (taps fed
// as pointer input, buttons pressed through the event system) and judges the frame with the
// regions of the portrait pictures (given on 540 x 960, rows from the top, and scaled into the
// frame), and the sides with regions of their own. The PNGs stay in the test's temporary folder
// for a person to look at.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SaveRecord.h"
#include "engine/app/LaunchOptions.h"
#include "engine/content/ContentLoader.h"
#include "engine/gl/OffscreenGL.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/UiRenderer.h"
#include "engine/host/Screenshot.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/GameTest.h"
#include "tests/support/OffscreenTest.h"
#include "tests/support/Pixels.h"
#include "tests/support/SampleSaves.h"

namespace {

namespace fs = std::filesystem;
using test::Box;
using test::CoinGold;
using test::Green;
using test::NearWhite;
using test::Orange;
using test::Rgb;
using test::White;

bool WideSea(Rgb p) {  // the sea beside the road, lit
    return p.b > 150 && p.b > p.r + 60 && p.g > p.r + 20;
}
bool WideGold(Rgb p) {
    return p.r > 220 && p.g > 160 && p.b < 120;
}
bool WideRed(Rgb p) {
    return p.r > 170 && p.g < 90 && p.b < 90;
}
bool WideRice(Rgb p) {
    return p.r > 235 && p.g > 230 && p.b > 215;
}
// The warm colours of what a screen draws (banners, the coin, gold captions) over the dim, which
// leaves the scene dark and cool.
bool WideWarm(Rgb p) {
    return p.r > 90 && p.r > p.b + 60;
}
bool WideBlack(Rgb p) {
    return p.r + p.g + p.b < 24;
}
// Anything a screen draws in colour over the dim: the banners' orange, red and slate, the gauge's
// pink, the buttons' green (the dimmed scene is darker and greyer than all of them).
bool WideBannerInk(Rgb p) {
    return Orange(p) || WideRed(p) || Green(p) || (p.r > 200 && p.g > 200 && p.b > 200);
}

bool WideTitleRed(Rgb p) {  // #c8453a
    return p.r > 150 && p.g < 110 && p.b < 100;
}
bool WideBarBeige(Rgb p) {  // the bar's track #e3d5c0 or its green fill
    return (p.r > 200 && p.r < 235 && p.g > 190 && p.g < 225 && p.b > 170 && p.b < 205) ||
           (p.g > 150 && p.g > p.r + 30);
}
bool WideLoadingCream(Rgb p) {  // #f7efe2
    return p.r > 240 && p.g > 230 && p.b > 218 && p.b < 235;
}

class LandscapePicture : public test::Offscreen<test::GameTest>,
                         public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void TearDown() override {
        ui_.reset();
        renderer_.reset();
        Offscreen::TearDown();
    }
    // The offscreen picture of this case's size, and what draws into it.
    void Open() {
        size_ = GetParam();
        OpenOffscreen(size_.x, size_.y);
        if (HasFatalFailure()) return;
        renderer_ = std::make_unique<engine::Renderer>();
        ui_ = std::make_unique<engine::UiRenderer>();
        ui_->Attach(*renderer_);
        dir_ = fs::path(::testing::TempDir()) / fmt::format("makirun-landscape-{}", getpid());
        fs::create_directories(dir_);
    }
    // Boots the game into the main menu for a player with `save` (a new player without one).
    void Start(const Zanfor::Save* save = nullptr) {
        if (save) {
            ASSERT_TRUE(test::WriteSave(dataDir, *save));
        }
        engine::LaunchOptions::seed = 1u;
        Open();
        if (HasFatalFailure()) return;
        Boot();
        RunFor(1.5f);
    }
    void Click(const std::string& path) {
        engine::GameObject* go = engine::EventSystem::FindControl(path);
        ASSERT_TRUE(go) << path;
        engine::EventSystem::Current()->Click(*go);
    }
    // A tap at a point of the window given as fractions (origin bottom left), as a finger gives
    // it: down one frame, up the next.
    void Tap(glm::vec2 at) {
        const glm::vec2 px = at * glm::vec2(size_);
        engine::Input::FeedPointerDown(px);
        Frames(1);
        engine::Input::FeedPointerUp(px);
        Frames(1);
    }
    void Draw(const std::string& name) {
        gl_->Bind();
        renderer_->Render(size_.x, size_.y);
        const fs::path png = dir_ / fmt::format("{}-{}x{}.png", name, size_.x, size_.y);
        EXPECT_TRUE(engine::Screenshot::Write(png, size_.x, size_.y, GL_COLOR_ATTACHMENT0));
        std::printf("landscape picture: %s\n", png.string().c_str());
        px_ = gl_->ReadPixels();
    }
    // The portrait frame in the window: as tall as the window, 9:16, centred.
    float FrameWidth() const { return static_cast<float>(size_.y) * 1080.0f / 1920.0f; }
    float FrameLeft() const { return (static_cast<float>(size_.x) - FrameWidth()) * 0.5f; }
    Rgb At(int x, int y) const {  // rows from the top
        const size_t i = (static_cast<size_t>(size_.y - 1 - y) * static_cast<size_t>(size_.x) +
                          static_cast<size_t>(x)) *
                         4;
        return {px_[i], px_[i + 1], px_[i + 2]};
    }
    // Pixels of a window region (rows from the top) that pass `is`, as a share of the region.
    template <class F>
    float ShareOfWindow(int x0, int y0, int x1, int y1, F&& is) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (is(At(x, y))) ++n;
        return static_cast<float>(n) / static_cast<float>(std::max(1, (x1 - x0) * (y1 - y0)));
    }
    // The same for a region of the 540 x 960 portrait picture, scaled into the frame.
    template <class F>
    float Share(Box b, F&& is) const {
        const float s = FrameWidth() / 540.0f;
        const float left = FrameLeft();
        return ShareOfWindow(static_cast<int>(left + b.x0 * s), static_cast<int>(b.y0 * s),
                             static_cast<int>(left + b.x1 * s), static_cast<int>(b.y1 * s), is);
    }
    // The strips beside the frame, `y0`..`y1` of the 960 rows, a few pixels clear of its edges.
    template <class F>
    float ShareOfSides(int y0, int y1, F&& is) const {
        const float s = FrameWidth() / 540.0f;
        const int top = static_cast<int>(y0 * s), bottom = static_cast<int>(y1 * s);
        const int left = static_cast<int>(FrameLeft()) - 4;
        const int right = static_cast<int>(FrameLeft() + FrameWidth()) + 4;
        return 0.5f * (ShareOfWindow(0, top, left, bottom, is) +
                       ShareOfWindow(right, top, size_.x, bottom, is));
    }
    int MeanBrightnessOfSides(int y0, int y1) const {
        const float s = FrameWidth() / 540.0f;
        long sum = 0, n = 0;
        for (int y = static_cast<int>(y0 * s); y < static_cast<int>(y1 * s); ++y)
            for (int x = 0; x < size_.x; ++x) {
                if (x > FrameLeft() - 4 && x < FrameLeft() + FrameWidth() + 4) continue;
                const Rgb p = At(x, y);
                sum += (p.r + p.g + p.b) / 3;
                ++n;
            }
        return n ? static_cast<int>(sum / n) : 0;
    }
    // Plays the first level nearly to its end: a tap to start, one on SELL while the runner
    // waits at the bistro, and on to about 36.5 s; the level-complete screen comes up at about
    // 38 s.
    void PlayTheFirstLevelToItsEnd() {
        RunFor(1.0f);
        Tap({0.5f, 0.5f});
        RunFor(27.0f);
        Tap({0.5f, 0.156f});
        RunFor(7.0f);
    }

    glm::ivec2 size_{};
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::UiRenderer> ui_;
    std::vector<uint8_t> px_;
    fs::path dir_;
};

const std::string kWideMenu = "/Canvas/MainMenuUI/Content/Group";

// The main menu from level 3: the title and balance at the top, the doors on either side, TAP TO
// PLAY on its pill clear of the title and of its tapping hand, the two upgrade buttons below it
// at the bottom, and the level's sea and road on both sides of the frame.
TEST_P(LandscapePicture, TheMenuKeepsItsPortraitLayoutWithTheUpgradesBelowTheHint) {
    Zanfor::Save save = test::TablesZeroAndTwoSave();
    save.LevelId = 3;
    Start(&save);
    if (HasFatalFailure()) return;
    Draw("menu-level3");
    EXPECT_GT(Share({265, 30, 320, 85}, CoinGold), 0.4f) << "the coin beside the balance";
    EXPECT_GT(Share({190, 120, 350, 175}, NearWhite), 0.1f) << "\"Level 3\"";
    EXPECT_GT(Share({25, 240, 125, 350}, test::ShopPurple), 0.5f) << "SHOP";
    EXPECT_GT(Share({415, 240, 515, 350}, test::BistroGreen), 0.5f) << "BISTRO";
    EXPECT_EQ(Share({130, 240, 410, 350}, test::UpgradeCard), 0.0f) << "nothing between the doors";
    // The hint: its pill from end to end, the words on it, neither the title nor the hand over
    // them.
    EXPECT_GT(Share({130, 655, 170, 705}, test::HintNavy), 0.6f) << "the pill's left end";
    EXPECT_GT(Share({370, 655, 405, 705}, test::HintNavy), 0.6f) << "the pill's right end";
    EXPECT_GT(Share({175, 665, 365, 695}, NearWhite), 0.12f) << "TAP TO PLAY";
    EXPECT_LT(Share({175, 665, 365, 695}, NearWhite), 0.45f) << "words, not a white hand";
    EXPECT_EQ(Share({175, 665, 365, 695}, test::UpgradeCard), 0.0f);
    EXPECT_GT(Share({150, 800, 245, 860}, test::UpgradeCard), 0.5f) << "the roll upgrade";
    EXPECT_GT(Share({295, 800, 390, 860}, test::UpgradeCard), 0.5f) << "the income upgrade";
    EXPECT_GT(Share({170, 866, 220, 886}, NearWhite), 0.1f) << "\"Size\"";
    // The sides: the level's sea, nothing black and no part of the menu.
    EXPECT_GT(ShareOfSides(0, 960, WideSea), 0.3f) << "the sea on both sides";
    EXPECT_EQ(ShareOfSides(0, 960, WideBlack), 0.0f);
    EXPECT_EQ(ShareOfSides(0, 960, test::ShopPurple), 0.0f);
}

// A first run: the balance, the level and its bar at the top, the tutorial's white hand sweeping
// at the bottom of the frame, the road and the runner between, the sea on the sides.
TEST_P(LandscapePicture, TheHudOfAFirstRunStandsInTheFrameWithTheTutorialHand) {
    Start();
    if (HasFatalFailure()) return;
    RunFor(1.0f);
    Tap({0.5f, 0.5f});
    RunFor(1.5f);
    Draw("hud-first-run");
    EXPECT_GT(Share({265, 32, 325, 82}, CoinGold), 0.4f) << "the coin beside the balance";
    EXPECT_GT(Share({360, 32, 500, 82}, White), 0.04f) << "the digits of the balance";
    EXPECT_GT(Share({180, 112, 360, 162}, White), 0.06f) << "\"Level 1\"";
    EXPECT_GT(Share({150, 780, 390, 950}, White), 0.06f) << "the tutorial's hand in the frame";
    EXPECT_GT(ShareOfSides(0, 960, WideSea), 0.3f) << "the sea on both sides";
    EXPECT_EQ(ShareOfSides(0, 960, WideBlack), 0.0f);
}

// The cosmetic shop on its hands tab: the turning hand above, the tab row and the first page of
// items on the cream sheet, which runs on across the whole window; the pages beyond the first
// stay out of sight beside the frame.
TEST_P(LandscapePicture, TheShopShowsItsModelAndFirstPageOnASheetAcrossTheWindow) {
    Start();
    if (HasFatalFailure()) return;
    Click(kWideMenu + "/ShopButton");
    RunFor(1.0f);
    Draw("shop-hands");
    EXPECT_GT(Share({140, 130, 400, 440}, test::Skin), 0.08f) << "the hand on the display";
    EXPECT_GT(Share({45, 485, 175, 530}, test::TabOrange), 0.25f) << "the open tab";
    EXPECT_GT(Share({30, 600, 34, 680}, test::FrameGreen), 0.6f) << "the item in use";
    EXPECT_GT(Share({60, 672, 130, 700}, NearWhite), 0.05f) << "IN USE";
    EXPECT_GT(Share({25, 25, 85, 85}, test::CloseRed), 0.4f) << "the close button";
    EXPECT_GT(Share({0, 880, 540, 960}, test::Cream), 0.6f) << "the sheet";
    EXPECT_GT(ShareOfSides(560, 960, test::Cream), 0.97f) << "the sheet runs on to the edges";
}

// The level-complete screen once its banners have settled: LEVEL 1, COMPLETE! with its star, the
// money, the gauge at a quarter and CONTINUE, over a dim that darkens the whole window.
TEST_P(LandscapePicture, TheLevelCompleteScreenStandsInTheFrameOverADimmedWindow) {
    Start(nullptr);
    if (HasFatalFailure()) return;
    PlayTheFirstLevelToItsEnd();
    RunFor(6.0f);
    Draw("end-complete");
    EXPECT_GT(Share({190, 85, 350, 125}, White), 0.06f) << "LEVEL 1";
    EXPECT_GT(Share({60, 165, 480, 245}, Orange), 0.5f) << "the COMPLETE! banner";
    EXPECT_GT(Share({415, 90, 530, 210}, WideGold), 0.08f) << "the new-best star";
    EXPECT_GT(Share({250, 330, 370, 400}, WideGold), 0.06f) << "the money earned";
    EXPECT_GT(Share({390, 510, 480, 555}, White), 0.06f) << "25%";
    EXPECT_GT(Share({115, 740, 425, 820}, Green), 0.6f) << "CONTINUE, in place";
    EXPECT_LT(MeanBrightnessOfSides(0, 960), 110) << "the sides are dimmed too";
    EXPECT_EQ(ShareOfSides(0, 960, WideBannerInk), 0.0f) << "nothing of the screen beside it";
}

// Just before the reward banner slides in: it waits outside the frame, where a phone's edge
// would hide it, and so it stays out of sight beside the frame, coin and all.
TEST_P(LandscapePicture, WhatWaitsOutsideTheFrameStaysOutOfSight) {
    Start(nullptr);
    if (HasFatalFailure()) return;
    PlayTheFirstLevelToItsEnd();
    ASSERT_EQ(Zanfor::GameManager::Instance().currentGameState, Zanfor::GameState::PLAY);
    for (int i = 0;
         i < 600 && Zanfor::GameManager::Instance().currentGameState == Zanfor::GameState::PLAY;
         ++i)
        Frames(1);
    ASSERT_EQ(Zanfor::GameManager::Instance().currentGameState,
              Zanfor::GameState::END_GAME_COMPLETE);
    RunFor(0.55f);
    Draw("end-banners-waiting");
    EXPECT_EQ(ShareOfSides(0, 960, WideWarm), 0.0f) << "no banner, coin or caption beside it";
}

// A level lost at a barrier: FAILED, the sad sushi and RETRY in the frame, the whole window
// dimmed.
TEST_P(LandscapePicture, TheLevelFailedScreenStandsInTheFrameOverADimmedWindow) {
    engine::LaunchOptions::levelFile =
        fs::path(MAKIRUN_TEST_DIR) / "screens/fixtures/failing_level/FailingLevel.json";
    Start(nullptr);
    if (HasFatalFailure()) return;
    RunFor(1.0f);
    Tap({0.5f, 0.5f});
    RunFor(6.0f);
    Draw("end-fail");
    EXPECT_GT(Share({190, 85, 350, 125}, White), 0.06f) << "LEVEL 1";
    EXPECT_GT(Share({60, 165, 480, 245}, WideRed), 0.5f) << "the FAILED banner";
    EXPECT_GT(Share({200, 360, 340, 500}, WideRice), 0.3f) << "the sad sushi's rice";
    EXPECT_GT(Share({115, 740, 425, 820}, Orange), 0.6f) << "RETRY, in place";
    EXPECT_LT(MeanBrightnessOfSides(0, 960), 110) << "the sides are dimmed too";
    EXPECT_EQ(ShareOfSides(0, 960, WideBannerInk), 0.0f) << "nothing of the screen beside it";
}

// The first scene, half a second in: the cream backdrop from edge to edge of the window, the
// title and the loading bar in the frame where a phone shows them.
TEST_P(LandscapePicture, TheLoadingScreenFillsTheWindowWithItsCaptionsInTheFrame) {
    Open();
    if (HasFatalFailure()) return;
    engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
    engine::SceneManager::Instance().LoadScene(0);
    RunFor(0.5f);
    ASSERT_TRUE(engine::Scene::Current().Find("/LoadingCanvas")) << "still loading";
    Draw("loading");
    EXPECT_GT(Share({60, 340, 480, 420}, WideTitleRed), 0.08f) << "Maki Run";
    EXPECT_GT(Share({100, 660, 440, 685}, WideBarBeige), 0.3f) << "the bar";
    EXPECT_GT(ShareOfSides(0, 960, WideLoadingCream), 0.99f) << "the backdrop, all across";
}

INSTANTIATE_TEST_SUITE_P(Landscape, LandscapePicture,
                         ::testing::Values(glm::ivec2(800, 600), glm::ivec2(1920, 1080)),
                         [](const auto& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace

#endif
