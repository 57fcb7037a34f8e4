// Pictures of the HUD from the game binary replaying taps offscreen at 540 x 960: during a run
// the coin and the white numbers sit in their dark pills at the top; on a first play the
// tutorial's hand and its card stand at the bottom, and are gone once a tap has ended it. Then
// the HUD drawn in process at both portrait sizes with its longest numbers.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "engine/gl/OffscreenGL.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/UiRenderer.h"
#include "engine/host/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/GameUI.h"
#include "screens/UIManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/OffscreenTest.h"
#include "tests/support/ReplayShot.h"
#include "tests/support/SampleSaves.h"

namespace {

namespace fs = std::filesystem;
using test::Box;
using test::CoinGold;
using test::Rgb;
using test::Shot;
using test::White;

// The first level: a tap to start at 2.5 s, `taps` more a second apart, the picture at `at`.
Shot Play(int taps, float at) {
    std::string steps = R"({"wait": 2.5}, {"pointerDown": [0.5, 0.5]}, {"pointerUp": true})";
    for (int i = 0; i < taps; ++i)
        steps += R"(, {"wait": 1.0}, {"pointerDown": [0.5, 0.5]}, {"pointerUp": true})";
    return test::ReplayShot(
        fmt::format("hud-pic-{}", taps),
        R"({"dt": 0.0166667, "seed": 1, "steps": [)" + steps + R"(, {"wait": 30}]})", at);
}

// Regions of a 540 x 960 picture (the layout is 1080 x 1920 halved), rows from the top.
constexpr Box kCoin{265, 32, 325, 82};
constexpr Box kBalanceDigits{360, 32, 500, 82};
constexpr Box kLevelTitle{180, 112, 360, 162};
constexpr Box kHand{150, 780, 390, 950};
constexpr Box kCard{40, 675, 500, 770};

TEST(HudPicture, ARunShowsTheCoinBalanceAndLevelAndNoTutorialOnceTapped) {
    const Shot shot = Play(1, 8.0f);
    ASSERT_EQ(shot.w, 540);
    EXPECT_GT(In(shot, kCoin, CoinGold), 1200) << "the coin beside the balance";
    EXPECT_GT(In(shot, kBalanceDigits, White), 250) << "the digits of 100";
    EXPECT_GT(In(shot, kLevelTitle, White), 400) << "\"Level 1\"";
    EXPECT_LT(In(shot, kHand, White), 300) << "the hand is gone";
}

// The level bar's green fill, and the bar's inside between the two level numbers.
bool LevelBarGreen(Rgb p) {
    return p.g > p.r + 40 && p.g > p.b + 20 && p.g > 120;
}
constexpr Box kBar{155, 178, 386, 202};  // about 5500 pixels

// Mid-run the bar shows how far the runner has come: at 12 s of the first level (at the
// slicing station, a third of the way) part of it is green, from its left end, and the rest is
// still dark; at the start it is empty.
TEST(HudPicture, TheLevelBarShowsTheRunsProgress) {
    const Shot start = Play(1, 3.0f);
    ASSERT_EQ(start.w, 540);
    EXPECT_LT(In(start, kBar, LevelBarGreen), 200) << "empty at the start";
    const Shot mid = Play(1, 12.0f);
    ASSERT_EQ(mid.w, 540);
    const int green = In(mid, kBar, LevelBarGreen);
    EXPECT_GT(green, 800);
    EXPECT_LT(green, 3500);
    EXPECT_GT(In(mid, {155, 178, 200, 202}, LevelBarGreen), 600) << "filled from the left";
    EXPECT_LT(In(mid, {330, 178, 386, 202}, LevelBarGreen), 50) << "the right end still dark";
}

TEST(HudPicture, AFirstPlayShowsTheSweepingHandAndItsCard) {
    const Shot shot = Play(0, 4.0f);
    ASSERT_EQ(shot.w, 540);
    EXPECT_GT(In(shot, kHand, White), 2500) << "the white hand at the bottom";
    EXPECT_GT(In(shot, kCard, White), 800) << "the card's white words";
    EXPECT_GT(In(shot, kCoin, CoinGold), 1200) << "the HUD is there too";
}

// The HUD drawn in process at the default window (540 x 960) and at the reference phone size
// (1080 x 1920), with the longest numbers it shows: the balance at its most negative, level 9999
// and the next one, and the bistro's sell button. Titles and numbers are bold: the level title
// holds far more light than the same title in the regular face. No label spills out of its
// rectangle: drawn alone on black, every white pixel near a label lies inside one. The pictures
// of the run (scene and HUD) stay in the test's temporary folder for a person to look at.
class HudSizesPicture : public test::Offscreen<test::GameTest>,
                        public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        size_ = GetParam();
        OpenOffscreen(size_.x, size_.y);
        if (this->HasFatalFailure()) return;
        renderer_ = std::make_unique<engine::Renderer>();
        ui_ = std::make_unique<engine::UiRenderer>();
        ui_->Attach(*renderer_);
        dir_ = fs::path(::testing::TempDir()) / fmt::format("makirun-hud-{}", getpid());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        ui_.reset();
        renderer_.reset();
        Offscreen::TearDown();
    }
    // The whole picture, as the player sees it, into `name` in the test's folder.
    void Save(const std::string& name) {
        gl_->Bind();
        renderer_->Render(size_.x, size_.y);
        const fs::path png = dir_ / fmt::format("{}-{}x{}.png", name, size_.x, size_.y);
        EXPECT_TRUE(engine::Screenshot::Write(png, size_.x, size_.y, GL_COLOR_ATTACHMENT0));
        std::printf("hud picture: %s\n", png.string().c_str());
    }
    // The UI alone on black, rows from the bottom (as screen rectangles are).
    void DrawUiAlone() {
        gl_->Bind();
        glViewport(0, 0, size_.x, size_.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ui_->Draw(size_.x, size_.y);
        px_ = gl_->ReadPixels();
    }
    bool WhiteAt(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(size_.x) + static_cast<size_t>(x)) * 4;
        const int r = px_[i], g = px_[i + 1], b = px_[i + 2];
        return r > 150 && g > 150 && b > 150 && std::abs(r - g) < 30 && std::abs(g - b) < 30;
    }
    static bool Inside(const engine::Rect& r, int x, int y) {
        return r.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
    }
    // White pixels inside the label's rectangle, and those within `margin` pixels of it that
    // lie in no label's rectangle.
    std::pair<int, int> Ink(engine::Text& label, const std::vector<engine::Text*>& all,
                            int margin) const {
        const engine::Rect r = label.GetComponent<engine::RectTransform>()->ScreenRect();
        int inside = 0, spilled = 0;
        for (int y = static_cast<int>(r.y) - margin; y < static_cast<int>(r.y + r.height) + margin;
             ++y)
            for (int x = static_cast<int>(r.x) - margin;
                 x < static_cast<int>(r.x + r.width) + margin; ++x) {
                if (x < 0 || y < 0 || x >= size_.x || y >= size_.y || !WhiteAt(x, y)) continue;
                if (Inside(r, x, y)) {
                    ++inside;
                    continue;
                }
                bool other = false;
                for (engine::Text* t : all)
                    other = other ||
                            Inside(t->GetComponent<engine::RectTransform>()->ScreenRect(), x, y);
                if (!other) ++spilled;
            }
        return {inside, spilled};
    }

    glm::ivec2 size_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::UiRenderer> ui_;
    std::vector<uint8_t> px_;
    fs::path dir_;
};

TEST_P(HudSizesPicture, BoldLabelsHoldTheirLongestNumbersInsideTheirRectangles) {
    ASSERT_TRUE(test::WriteSave(dataDir, test::TablesZeroAndTwoSave()));  // past the tutorial
    Boot();
    Frames(5);
    Zanfor::GameManager::Instance().ChangeState(Zanfor::GameState::PLAY);
    auto* hud = dynamic_cast<Zanfor::GameUI*>(Zanfor::UIManager::Instance().GameUI.Get());
    ASSERT_TRUE(hud);
    hud->SetLevelText(9999);
    hud->SetBalanceText(std::numeric_limits<int32_t>::min());
    RunFor(1.0f);  // faded in, the pop over
    Save("hud-run");

    engine::Text* sell = hud->sellSushies->gameObject().GetComponentInChildren<engine::Text>(true);
    ASSERT_TRUE(sell);
    const std::vector<engine::Text*> labels = {hud->balanceText.Get(), hud->levelText.Get(),
                                               hud->currentLevelText.Get(),
                                               hud->nextLevelText.Get(), sell};
    const int margin = size_.x / 18;  // 60 layout units
    DrawUiAlone();
    for (engine::Text* t : labels) {
        if (t == sell) continue;
        const auto [inside, spilled] = Ink(*t, labels, margin);
        EXPECT_GT(inside, size_.x / 4) << t->gameObject().Path() << " \"" << t->text << "\"";
        EXPECT_EQ(spilled, 0) << t->gameObject().Path() << " \"" << t->text << "\"";
    }
    EXPECT_LT(
        hud->balanceText
            ->CachedLayout(hud->balanceText->GetComponent<engine::RectTransform>()->rect().size())
            .fontSize,
        hud->balanceText->fontSize)
        << "the balance shrank to fit";

    // Bold: the same title in the regular face holds far less light.
    const auto [bold, boldSpill] = Ink(*hud->levelText, labels, 0);
    hud->levelText->font = "DejaVu Sans";
    DrawUiAlone();
    const auto [regular, regularSpill] = Ink(*hud->levelText, labels, 0);
    hud->levelText->font = "DejaVu Sans Bold";
    EXPECT_GT(static_cast<double>(bold), 1.25 * static_cast<double>(regular));

    // The bistro's stop: the sell button shows over the bottom of the picture.
    hud->restaurantParent->SetActive(true);
    Frames(1);
    Save("hud-sell");
    DrawUiAlone();
    const auto [inside, spilled] = Ink(*sell, labels, margin);
    EXPECT_GT(inside, size_.x) << "SELL";
    EXPECT_EQ(spilled, 0) << "SELL";
}

INSTANTIATE_TEST_SUITE_P(Portrait, HudSizesPicture,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920)),
                         [](const auto& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace

#endif
