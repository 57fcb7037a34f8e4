// The offer a player meets after level 4, pictured from the game binary at 540 x 960 once the get
// panel has grown into place: the cosmetic shop's 3D display turned to the second sushi set (dark
// rolls with a red filling on their board), bright and whole in the open middle; the purple NEW
// ITEM! banner at the top with its round X beside it, where the shop's own title and close were;
// the green GET IT below, over the shop's sheet, which lies dimmed on its orange SUSHI tab.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SaveRecord.h"
#include "engine/gl/OffscreenGL.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/UiRenderer.h"
#include "engine/host/Screenshot.h"
#include "screens/EndGameCompleteUI.h"
#include "screens/MainMenuUI.h"
#include "screens/ShopLoopController.h"
#include "screens/UIManager.h"
#include "screens/shop/SushiShopManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/OffscreenTest.h"
#include "tests/support/ReplayShot.h"
#include "tests/support/SampleSaves.h"

namespace fs = std::filesystem;

namespace {

using test::Box;
using test::Green;
using test::NearWhite;
using test::Rgb;
using test::Shot;

template <class F>
float Share(const Shot& s, Box b, F&& is) {
    return static_cast<float>(s.Count(b.x0, b.y0, b.x1, b.y1, is)) /
           static_cast<float>((b.x1 - b.x0) * (b.y1 - b.y0));
}

bool Purple(Rgb p) {
    return p.b > 170 && p.r > 100 && p.r < 170 && p.g < 110;
}
bool RollDark(Rgb p) {
    return p.r < 70 && p.g < 80 && p.b < 80;
}
// The filling and the board's red in full light.
bool BrightRed(Rgb p) {
    return p.r > 170 && p.r > p.g + 80 && p.r > p.b + 70;
}
// Under the sheet's dim: the tab's orange.
bool DimOrange(Rgb p) {
    return p.r > 80 && p.r > p.g + 20 && p.g > p.b + 20;
}

// Rows from the top; the layout is 1080 x 1920 halved.
constexpr Box kBanner{105, 28, 435, 92};
constexpr Box kBannerText{150, 40, 390, 78};
constexpr Box kClose{470, 40, 515, 82};
constexpr Box kModel{130, 260, 420, 440};
constexpr Box kGetButton{150, 685, 390, 745};
constexpr Box kGetText{205, 695, 335, 730};
constexpr Box kSushiTab{200, 485, 340, 535};

TEST(OfferPicture, TheSushiOfferAfterLevelFourShowsTheNewSetOverTheShop) {
    // Level 4 from a save past the tutorial: a tap to start, one on SELL at the bistro; the level
    // ends at about 38.5 s, the screen has finished by 40 s, the picture has eased over to the
    // display and the panel has grown in by 41.5 s.
    Zanfor::Save save = test::TablesZeroAndTwoSave();
    save.LevelId = 4;
    const Shot shot = test::ReplayShot("offer-sushi", R"({"dt": 0.0166667, "seed": 1, "steps": [
            {"wait": 2.5}, {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
            {"wait": 27.7}, {"pointerDown": [0.5, 0.156]}, {"pointerUp": true},
            {"wait": 30}]})",
                                       41.6f, "", [&](const std::filesystem::path& data) {
                                           ASSERT_TRUE(test::WriteSave(data, save));
                                       });
    ASSERT_EQ(shot.w, 540);
    ASSERT_EQ(shot.h, 960);

    EXPECT_GT(Share(shot, kBanner, Purple), 0.4f) << "the NEW ITEM! banner";
    EXPECT_GT(Share(shot, kBannerText, NearWhite), 0.12f) << "NEW ITEM! readable on it";
    EXPECT_GT(Share(shot, kClose, NearWhite), 0.2f) << "the round X beside it";
    EXPECT_GT(Share(shot, kModel, RollDark), 0.15f) << "the rolls on the display";
    EXPECT_GT(Share(shot, kModel, BrightRed), 0.1f) << "their red filling and board, undimmed";
    EXPECT_GT(Share(shot, kGetButton, Green), 0.4f) << "GET IT";
    EXPECT_GT(Share(shot, kGetText, NearWhite), 0.12f) << "GET IT readable";
    EXPECT_GT(Share(shot, kSushiTab, DimOrange), 0.3f) << "the shop behind, on its sushi tab";
    EXPECT_LT(Share(shot, kSushiTab, test::Orange), 0.05f) << "dimmed";
}

// The offers drawn in process from the real game scene, at the phone's 540 x 960 and at
// 1080 x 1920, for every kind of item. The PNGs stay in the test's temporary folder.
class OfferInProcess : public test::Offscreen<test::GameTest> {
protected:
    void TearDown() override {
        ui_.reset();
        renderer_.reset();
        Offscreen::TearDown();
    }
    // The game on a `w` x `h` picture, in the main menu of a player on level `level`.
    void Start(int w, int h, int level) {
        w_ = w, h_ = h;
        Zanfor::Save save = test::TablesZeroAndTwoSave();
        save.LevelId = level;
        ASSERT_TRUE(test::WriteSave(dataDir, save));
        OpenOffscreen(w, h);
        if (HasFatalFailure()) return;
        renderer_ = std::make_unique<engine::Renderer>();
        ui_ = std::make_unique<engine::UiRenderer>();
        ui_->Attach(*renderer_);
        Boot();
        RunFor(1.0f);
        screen_ = dynamic_cast<Zanfor::EndGameCompleteUI*>(
            Zanfor::UIManager::Instance().LevelCompleteEndUI.Get());
        ASSERT_TRUE(screen_);
        loop_ = screen_->_shopLoopController.Get();
        ASSERT_TRUE(loop_);
        dir_ = fs::path(::testing::TempDir()) / fmt::format("makirun-offer-pictures-{}", getpid());
        fs::create_directories(dir_);
    }
    // The level just played is complete: the screen comes up.
    void Complete(int level) {
        Zanfor::LevelManager::Instance().LevelIndex = level;
        Zanfor::GameManager::Instance().ChangeState(Zanfor::GameState::END_GAME_COMPLETE);
    }
    void Render() {
        gl_->Bind();
        renderer_->Render(w_, h_);
    }
    std::vector<uint8_t> Draw(const std::string& name) {
        Render();
        const fs::path png = dir_ / fmt::format("{}-{}x{}.png", name, w_, h_);
        EXPECT_TRUE(engine::Screenshot::Write(png, w_, h_, GL_COLOR_ATTACHMENT0));
        std::printf("offer picture: %s\n", png.string().c_str());
        return gl_->ReadPixels();
    }
    static int Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t i) {
        return std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) +
               std::abs(a[i + 2] - b[i + 2]);
    }

    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::UiRenderer> ui_;
    Zanfor::EndGameCompleteUI* screen_ = nullptr;
    Zanfor::ShopLoopController* loop_ = nullptr;
    fs::path dir_;
    int w_ = 0, h_ = 0;
};

struct OfferedKind {
    const char* name;
    int level;         // the level whose completion offers it
    bool handFirst;    // the extra kind's flag before the offer
    const char* item;  // the offered item
};
constexpr OfferedKind kKinds[] = {
    {"sushi", 4, true, "Sushi02"}, {"hand", 6, true, "Hand02"}, {"board", 10, false, "Board02"}};

class OfferedItemPictures : public OfferInProcess,
                            public ::testing::WithParamInterface<std::tuple<OfferedKind, int>> {};

// The offered model turns on the display whole and as bright as in the shop: every pixel the
// model covers (the display drawn with and without it, no screen over it) looks the same with
// the offer over it. Neither the NEW ITEM! banner, its close, GET IT nor any dim lies on it.
TEST_P(OfferedItemPictures, TheOfferedModelShowsWholeAndUndimmed) {
    const auto [kind, scale] = GetParam();
    Start(540 * scale, 960 * scale, kind.level);
    if (HasFatalFailure()) return;
    loop_->_extraItemIsHand = kind.handFirst;
    Complete(kind.level);
    RunFor(3.0f);
    ASSERT_TRUE(loop_->_getPanel->activeSelf());
    ASSERT_EQ(loop_->OfferedItem(), kind.item);
    const std::string name = std::string("offer-") + kind.name;
    const std::vector<uint8_t> offer = Draw(name);

    // The display alone: no screen, no shop sheet; then without the model.
    auto* menu = dynamic_cast<Zanfor::MainMenuUI*>(Zanfor::UIManager::Instance().MainMenuUI.Get());
    ASSERT_TRUE(menu);
    screen_->canvasGroup->gameObject().SetActive(false);
    menu->sushiParent->SetActive(false);
    const std::vector<uint8_t> bare = Draw(name + "-bare");
    auto& display = Zanfor::SushiShopManager::Instance();
    const auto& models = kind.name == std::string("hand")    ? display.platformHands
                         : kind.name == std::string("board") ? display.platformBoards
                                                             : display.platformSushies;
    engine::GameObject* model = nullptr;
    for (const auto& m : models)
        if (m && m->activeSelf()) model = m.Get();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name, kind.item) << "the offered item's model is on the platform";
    model->SetActive(false);
    const std::vector<uint8_t> empty = Draw(name + "-empty");

    int covered = 0, changed = 0;
    for (size_t i = 0; i + 3 < bare.size(); i += 4) {
        if (Difference(bare, empty, i) < 40) continue;
        ++covered;
        if (Difference(offer, bare, i) > 30) ++changed;
    }
    ASSERT_GT(covered, w_ * h_ / 100) << "the model covers a good part of the display";
    EXPECT_LT(changed, covered / 100)
        << changed << " of the model's " << covered << " pixels are hidden or dimmed by the offer";
}

INSTANTIATE_TEST_SUITE_P(Kinds, OfferedItemPictures,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Values(1, 2)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == 1 ? "Phone" : "Large");
                         });

// Drawn frame by frame as a player sees it: the finished screen stays while the picture eases
// from the level over to the shop's display, and the offer (panel and shop) comes up only once
// the picture has arrived there; it never shows over a picture still on its way.
TEST_F(OfferInProcess, TheOfferComesUpOnceThePictureHasArrivedAtTheDisplay) {
    Start(540, 960, 4);
    if (HasFatalFailure()) return;
    auto* menu = dynamic_cast<Zanfor::MainMenuUI*>(Zanfor::UIManager::Instance().MainMenuUI.Get());
    ASSERT_TRUE(menu);
    Complete(4);
    bool flew = false, offered = false;
    float turnedAt = -1.0f;
    for (int frame = 0; frame < 200 && !offered; ++frame) {
        Frames(1);
        const float t = static_cast<float>(frame + 1) / 60.0f;
        if (turnedAt < 0 && loop_->_shopCamera->activeSelf()) {
            turnedAt = t;
            EXPECT_EQ(loop_->_sushiFillPercent->text, "100%") << "the gauge is full";
            EXPECT_TRUE(screen_->highScore->gameObject().activeSelf()) << "the badge is in";
        }
        offered = loop_->_getPanel->activeSelf();
        if (offered) {
            const std::vector<uint8_t> px = Draw("offer-arrived");
            EXPECT_FALSE(renderer_->blending()) << "the picture is at the display at " << t;
            break;
        }
        if (turnedAt > 0 && frame % 6 == 0)
            Draw(fmt::format("offer-on-the-way-{:03}", static_cast<int>(t * 100)));
        else
            Render();
        if (renderer_->blending()) {
            flew = true;
            EXPECT_FALSE(menu->sushiParent->activeSelf()) << "no shop over the flight at " << t;
            EXPECT_TRUE(loop_->_core->activeSelf()) << "the screen stays meanwhile";
        }
    }
    ASSERT_TRUE(offered);
    EXPECT_TRUE(flew) << "the picture eased over to the display";
    RunFor(0.4f);
    Draw("offer-grown");
}

}  // namespace

#endif
