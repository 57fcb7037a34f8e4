// Pictures of the main menu, its settings and bistro view and the cosmetic shop's three tabs, from
// the real game scene drawn offscreen in process at the phone sizes the game is laid out for
// (540 x 960 and 1080 x 1920), after presses through the event system. Regions are given on the
// 540 x 960 picture, rows from the top, and scaled. The PNGs stay in the test's temporary folder
// for a person to look at.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveRecord.h"
#include "engine/gl/OffscreenGL.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/UiRenderer.h"
#include "engine/host/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameTest.h"
#include "tests/support/OffscreenTest.h"
#include "tests/support/Pixels.h"
#include "tests/support/SampleSaves.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using test::Box;
using test::CoinGold;
using test::NearWhite;
using test::Orange;
using test::Rgb;
// A region of the 540 x 960 picture, rows from the top.

bool Sand(Rgb p) {  // the road of the first level, lit
    return p.r > 200 && p.g > 175 && p.b > 120 && p.b < 200 && p.r > p.b + 40;
}
bool SwitchGreen(Rgb p) {
    return p.g > 160 && p.g > p.r + 70 && p.g > p.b + 40;
}
bool DarkBrown(Rgb p) {  // #4a3426 words on cream
    return p.r < 110 && p.r > p.b + 15 && p.g < 90;
}
bool Nori(Rgb p) {  // #1e3527
    return p.r < 70 && p.g < 90 && p.g > p.r + 5 && p.b < 80;
}
bool RiceWhite(Rgb p) {
    return p.r > 200 && p.g > 195 && p.b > 170;
}
bool LightWood(Rgb p) {  // #d7a86e
    return p.r > 170 && p.g > 120 && p.g < 200 && p.b > 60 && p.b < 150 && p.r > p.b + 60;
}

class MenuPicture : public test::Offscreen<test::GameTest> {
protected:
    void TearDown() override {
        ui_.reset();
        renderer_.reset();
        Offscreen::TearDown();
    }
    // Boots the game into the main menu on a `w` x `h` picture, for a player with `save`.
    void Start(int w, int h, const Zanfor::Save* save = nullptr) {
        w_ = w, h_ = h;
        if (save) {
            ASSERT_TRUE(test::WriteSave(dataDir, *save));
        }
        OpenOffscreen(w, h);
        if (HasFatalFailure()) return;
        renderer_ = std::make_unique<Renderer>();
        ui_ = std::make_unique<UiRenderer>();
        ui_->Attach(*renderer_);
        Boot();
        RunFor(1.5f);
        dir_ = fs::path(::testing::TempDir()) / fmt::format("makirun-menu-pictures-{}", getpid());
        fs::create_directories(dir_);
    }
    void Click(const std::string& path) {
        GameObject* go = EventSystem::FindControl(path);
        ASSERT_TRUE(go) << path;
        EventSystem::Current()->Click(*go);
    }
    void Draw(const std::string& name) {
        gl_->Bind();
        renderer_->Render(w_, h_);
        const fs::path png = dir_ / fmt::format("{}-{}x{}.png", name, w_, h_);
        EXPECT_TRUE(Screenshot::Write(png, w_, h_, GL_COLOR_ATTACHMENT0));
        std::printf("menu picture: %s\n", png.string().c_str());
        px_ = gl_->ReadPixels();
    }
    // Pixels of a 540 x 960 region that pass `is`, counted on the picture at its own size and
    // given back as a share of the region.
    template <class F>
    float Share(Box b, F&& is) const {
        const float s = static_cast<float>(w_) / 540.0f;
        const int x0 = static_cast<int>(b.x0 * s), x1 = static_cast<int>(b.x1 * s);
        const int y0 = static_cast<int>(b.y0 * s), y1 = static_cast<int>(b.y1 * s);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // The read pixels run from the bottom row up.
                const size_t i = (static_cast<size_t>(h_ - 1 - y) * static_cast<size_t>(w_) +
                                  static_cast<size_t>(x)) *
                                 4;
                if (is(Rgb{px_[i], px_[i + 1], px_[i + 2]})) ++n;
            }
        return static_cast<float>(n) / static_cast<float>((x1 - x0) * (y1 - y0));
    }

    // Dark-brown pixels (the settings' words) of a rectangle in drawable pixels, origin bottom
    // left, as the layout gives screen rectangles.
    int WordsIn(const Rect& r) const {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(r.y));
             y < std::min(h_, static_cast<int>(r.y + r.height)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x));
                 x < std::min(w_, static_cast<int>(r.x + r.width)); ++x) {
                const size_t i =
                    (static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
                if (DarkBrown(Rgb{px_[i], px_[i + 1], px_[i + 2]})) ++n;
            }
        return n;
    }

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::vector<uint8_t> px_;
    fs::path dir_;
    int w_ = 0, h_ = 0;
};

const std::string kGroup = "/Canvas/MainMenuUI/Content/Group";
const std::string kShop = "/Canvas/MainMenuUI/ItemShop";

// The menu's regions on 540 x 960.
constexpr Box kMenuCoin{265, 30, 320, 85};
constexpr Box kMenuBalanceDigits{420, 35, 505, 80};
constexpr Box kTitle{190, 120, 350, 175};
constexpr Box kShopButton{25, 240, 125, 350};
constexpr Box kBistroButton{415, 240, 515, 350};
constexpr Box kHintWords{175, 665, 365, 695};
constexpr Box kHintPill{130, 655, 170, 705};
constexpr Box kUpgradeLeft{150, 800, 245, 860};
constexpr Box kUpgradeRight{295, 800, 390, 860};
constexpr Box kRoadBelowRunner{150, 760, 390, 800};

TEST_F(MenuPicture, TheFirstLevelsMenuShowsTitleBalanceDoorsAndHintOverAClearRoad) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        Start(w, h);
        if (HasFatalFailure()) return;
        Draw("menu-level1");
        EXPECT_GT(Share(kMenuCoin, CoinGold), 0.4f) << w << ": the coin beside the balance";
        EXPECT_GT(Share(kMenuBalanceDigits, NearWhite), 0.08f) << w << ": the digits of 100";
        EXPECT_GT(Share(kTitle, NearWhite), 0.1f) << w << ": \"Level 1\"";
        EXPECT_GT(Share(kShopButton, test::ShopPurple), 0.5f) << w;
        EXPECT_GT(Share(kBistroButton, test::BistroGreen), 0.5f) << w;
        EXPECT_GT(Share(kHintWords, NearWhite), 0.12f) << w << ": TAP TO PLAY";
        EXPECT_GT(Share(kHintPill, test::HintNavy), 0.6f) << w << ": on its pill";
        EXPECT_EQ(Share(kUpgradeLeft, test::UpgradeCard) + Share(kUpgradeRight, test::UpgradeCard),
                  0.0f)
            << w << ": no upgrades before level 3";
        EXPECT_GT(Share(kRoadBelowRunner, Sand), 0.6f) << w << ": the road shows below the hint";
        TearDown();
        SetUp();
    }
}

TEST_F(MenuPicture, FromLevelThreeTheUpgradeButtonsStandBelowTheHint) {
    Zanfor::Save save = test::TablesZeroAndTwoSave();
    save.LevelId = 3;
    Start(540, 960, &save);
    if (HasFatalFailure()) return;
    Draw("menu-level3");
    EXPECT_GT(Share(kUpgradeLeft, test::UpgradeCard), 0.5f) << "the roll upgrade";
    EXPECT_GT(Share(kUpgradeRight, test::UpgradeCard), 0.5f) << "the income upgrade";
    EXPECT_GT(Share({170, 866, 220, 886}, NearWhite), 0.1f) << "\"Size\"";
    EXPECT_GT(Share(kHintWords, NearWhite), 0.12f) << "the hint, clear of them";
    EXPECT_EQ(Share(kHintWords, test::UpgradeCard), 0.0f);
    EXPECT_GT(Share(kTitle, NearWhite), 0.1f) << "\"Level 3\"";
}

// At both sizes: the card, its title and its two switches over the dimmed menu, and each switch's
// word ending well short of its switch (VIBRATION ran into it).
TEST_F(MenuPicture, TheSettingsCardShowsItsTwoSwitchesOverADimmedMenu) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        Start(w, h);
        if (HasFatalFailure()) return;
        Click(kGroup + "/SettingsButton");
        RunFor(0.8f);
        Draw("settings");
        EXPECT_GT(Share({60, 260, 480, 380}, test::Cream), 0.5f) << w << ": the card";
        EXPECT_GT(Share({175, 285, 365, 320}, DarkBrown), 0.1f) << w << ": SETTINGS";
        EXPECT_GT(Share({345, 410, 435, 450}, SwitchGreen), 0.4f) << w << ": sound on";
        EXPECT_GT(Share({345, 515, 435, 555}, SwitchGreen), 0.4f) << w << ": vibration on";
        EXPECT_GT(Share({410, 265, 470, 320}, test::CloseRed), 0.4f) << w << ": the close button";
        EXPECT_LT(Share(kShopButton, test::ShopPurple), 0.1f) << w << ": the menu behind is dimmed";
        EXPECT_EQ(Share({0, 800, 540, 960}, Sand), 0.0f) << w << ": the road too";
        for (const std::string row : {"Sound", "Vibration"}) {
            const std::string card = kGroup + "/SettingsPanel/Card/" + row;
            GameObject* label = Scene::Current().Find(card + "/Label");
            GameObject* toggle = Scene::Current().Find(card + "/Switch");
            ASSERT_TRUE(label && toggle) << card;
            EXPECT_GT(WordsIn(label->GetComponent<RectTransform>()->ScreenRect()), 0) << row;
            // From 12 layout units (6 pixels at 540) left of the switch to its middle, across
            // its height: no letter.
            const Rect s = toggle->GetComponent<RectTransform>()->ScreenRect();
            const float gap = 12.0f * static_cast<float>(w) / 1080.0f;
            EXPECT_EQ(WordsIn({s.x - gap, s.y, gap + s.width / 2, s.height}), 0)
                << w << ": " << row << " runs into its switch";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(MenuPicture, TheBistroViewShowsTheTablesOffersAndOnlyTheWayBack) {
    Start(540, 960);
    if (HasFatalFailure()) return;
    Click(kGroup + "/BistroButton");
    RunFor(1.0f);
    Draw("bistro");
    EXPECT_GT(Share({25, 25, 85, 85}, test::CloseRed), 0.4f) << "the way back";
    // The first table costs more than a new player has, and no advertisement can pay for it in
    // this build: it waits behind its padlock and price, and nothing offers an ad.
    EXPECT_GT(Share({60, 480, 240, 600}, test::LockSlate), 0.15f) << "the first table's padlock";
    EXPECT_LT(Share({0, 200, 540, 800}, Orange), 0.001f) << "no ad offer";
    EXPECT_LT(Share(kShopButton, test::ShopPurple) + Share(kBistroButton, test::BistroGreen), 0.02f)
        << "the menu's doors are gone";
    EXPECT_LT(Share(kMenuCoin, CoinGold), 0.05f);
    EXPECT_LT(Share(kHintPill, test::HintNavy), 0.05f) << "and the hint";
}

// Each tab: the model on its turning platform in the upper half, the tab row and the first
// page of items on the cream sheet below, the item in use framed in green, the close button.
TEST_F(MenuPicture, EachShopTabShowsItsModelAboveItsPageOfItems) {
    struct Tab {
        const char* name;
        const char* button;
        Box tab;
        bool (*model)(Rgb);
        const char* what;
        float least;
    };
    const Tab tabs[] = {
        {"shop-hands", "HandsTab", {45, 485, 175, 530}, test::Skin, "a hand", 0.08f},
        {"shop-sushi", "SushiTab", {205, 485, 335, 530}, Nori, "nori rolls", 0.05f},
        {"shop-boards", "BoardsTab", {365, 485, 495, 530}, LightWood, "a wooden board", 0.06f},
    };
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        Start(w, h);
        if (HasFatalFailure()) return;
        Click(kGroup + "/ShopButton");
        for (const Tab& t : tabs) {
            Click(kShop + "/Sheet/Tabs/" + t.button);
            RunFor(1.0f);
            Draw(t.name);
            EXPECT_GT(Share({140, 130, 400, 440}, t.model), t.least) << w << ": " << t.what;
            if (t.model == Nori) {
                EXPECT_GT(Share({140, 250, 400, 440}, RiceWhite), 0.03f) << w << ": the rice";
            }
            EXPECT_GT(Share(t.tab, test::TabOrange), 0.25f) << w << ": the open tab";
            EXPECT_GT(Share({0, 880, 540, 960}, test::Cream), 0.6f) << w << ": the sheet";
            EXPECT_GT(Share({30, 600, 34, 680}, test::FrameGreen), 0.6f)
                << w << ": the item in use";
            EXPECT_GT(Share({60, 672, 130, 700}, NearWhite), 0.05f) << w << ": IN USE";
            EXPECT_GT(Share({228, 835, 310, 870}, NearWhite), 0.05f) << w << ": LEVEL n";
            EXPECT_GT(Share({25, 25, 85, 85}, test::CloseRed), 0.4f) << w << ": the close button";
            EXPECT_LT(Share(kShopButton, test::ShopPurple), 0.02f) << w << ": the menu is hidden";
        }
        TearDown();
        SetUp();
    }
}

}  // namespace

#endif
