// Pictures of the two upgrade buttons as the main menu will show them, from a small fixture
// scene drawn offscreen in process at the phone's 540 x 960 and at 1080 x 1920: an affordable
// button in its full colour beside one the player cannot afford, dimmed, both with title, level,
// coin and price; then both at the end of their tables, "Max." alone in the price pill; and a
// price that turns from red to white once the player can pay it, on buttons that were hidden when
// they were set up (as the main menu's are at start-up). The PNGs stay in the test's temporary
// folder for a person to look at.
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

#include "core/GameManager.h"
#include "economy/CurrencyManager.h"
#include "engine/content/ContentLoader.h"
#include "engine/gl/OffscreenGL.h"
#include "engine/gl/UiRenderer.h"
#include "engine/host/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "screens/UpgradeButton.h"
#include "screens/UpgradeManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/OffscreenTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Px {
    int r, g, b;
};

bool WhiteText(Px p) {
    return p.r > 225 && p.g > 225 && p.b > 225;
}
// The warm white of the level line (#fff4e0).
bool LevelWhite(Px p) {
    return p.r > 235 && p.g > 220 && p.b > 195;
}
// A price the player cannot pay yet.
bool RedText(Px p) {
    return p.r > 220 && p.g > 100 && p.g < 150 && p.b > 90 && p.b < 140;
}
bool Near(Px p, Px want, int tolerance = 10) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
}
// The buttons' faces: the size button's orange (#f5962a), the income button's green (#2fa866),
// and both under the disabled tint (0.62, 0.62, 0.66).
constexpr Px kOrange{245, 150, 42}, kGreen{47, 168, 102};
constexpr Px Dimmed(Px c) {
    return {static_cast<int>(c.r * 0.62f), static_cast<int>(c.g * 0.62f),
            static_cast<int>(c.b * 0.66f)};
}
bool PriceCoinGold(Px p) {
    return p.r > 200 && p.g > 140 && p.g < 225 && p.b < 90;
}

class UpgradeButtonPicture : public test::Offscreen<test::EngineTest> {
protected:
    // `menuHidden`: the buttons' parent starts hidden, so the buttons are set up (and paint
    // their first price) before they ever wake, as the main menu's are at start-up.
    void Open(int w, int h, bool menuHidden = false) {
        w_ = w;
        h_ = h;
        OpenOffscreen(w, h);
        if (HasFatalFailure()) return;
        ui_ = std::make_unique<UiRenderer>();
        dir_ = fs::path(::testing::TempDir()) / fmt::format("makirun-upgrade-buttons-{}", getpid());
        fs::create_directories(dir_);
        ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
        // The managers the buttons read, without the game's start-up.
        Zanfor::GameManager& gm = Zanfor::GameManager::Instance();
        gm.SetEnabled(false);
        gm.Stats = std::make_shared<Zanfor::PlayerStats>();
        gm.Stats->PlayerStartSize = 1.0f;
        gm.Stats->SushiValue = 1;
        const fs::path fixture =
            fs::path(MAKIRUN_TEST_DIR) / "desktop" / "fixtures" / "scenes" / "upgrade_buttons.json";
        const std::string name = "scenes/upgrade_buttons.json";
        auto scene = ContentLoader::ParseFile(fixture, name);
        if (menuHidden)
            for (auto& o : scene["objects"])
                if (o.value("name", "") == "Canvas")
                    for (auto& child : o["children"])
                        if (child.value("name", "") == "Menu") child["active"] = false;
        ContentLoader::BuildScene(scene, name);
        Frames(1);
        Zanfor::UpgradeManager::Instance().Init();
        size_ = Button("SizeUpgradeButton");
        income_ = Button("IncomeUpgradeButton");
        ASSERT_TRUE(size_ && income_);
    }
    void TearDown() override {
        ui_.reset();
        Offscreen::TearDown();
    }
    static Zanfor::UpgradeButton* Button(const std::string& name) {
        GameObject* go = Scene::Current().Find("/Canvas/Menu/" + name);
        return go ? go->GetComponent<Zanfor::UpgradeButton>() : nullptr;
    }
    // The progress and balance a player has; the buttons hear it as a loaded record.
    void Progress(float startSize, int32_t sushiValue, int32_t balance) {
        auto& stats = *Zanfor::GameManager::Instance().Stats;
        stats.PlayerStartSize = startSize;
        stats.SushiValue = sushiValue;
        stats.Balance = balance;
        Zanfor::CurrencyManager::Instance().OnStatsLoaded(Zanfor::GameManager::Instance().Stats);
    }
    void Draw(const std::string& name) {
        gl_->Bind();
        glViewport(0, 0, w_, h_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui_->Draw(w_, h_);
        const fs::path png = dir_ / fmt::format("{}-{}x{}.png", name, w_, h_);
        EXPECT_TRUE(Screenshot::Write(png, w_, h_, GL_COLOR_ATTACHMENT0));
        std::printf("upgrade buttons picture: %s\n", png.string().c_str());
        pixels_ = gl_->ReadPixels();
    }
    // Pixels of an object's screen rectangle (shrunk by `inset` pixels) for which `is` holds.
    template <class F>
    int Count(const Component& of, const std::string& child, F&& is, int inset = 0) {
        GameObject* go = child.empty()
                             ? &of.gameObject()
                             : Scene::Current().Find(of.gameObject().Path() + "/" + child);
        EXPECT_TRUE(go) << child;
        if (!go) return 0;
        const Rect r = go->GetComponent<RectTransform>()->ScreenRect();
        int n = 0;
        for (int y = static_cast<int>(r.y) + inset; y < static_cast<int>(r.yMax()) - inset; ++y)
            for (int x = static_cast<int>(r.x) + inset; x < static_cast<int>(r.xMax()) - inset; ++x)
                if (x >= 0 && y >= 0 && x < w_ && y < h_ && is(At(x, y))) ++n;
        return n;
    }
    Px At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w_) + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Scale of the picture against the 540-wide phone: counts of pixels grow with its square.
    int Area(int at540) const { return at540 * (w_ / 540) * (w_ / 540); }
    // The face of a button, beside its price pill, a little in from its left edge.
    Px Face(const Component& b) const {
        const Rect r = b.GetComponent<RectTransform>()->ScreenRect();
        return At(static_cast<int>(r.x) + 10 * (w_ / 540), static_cast<int>(r.center().y));
    }
    static Rect RectOf(const Component& of, const std::string& child) {
        GameObject* go = Scene::Current().Find(of.gameObject().Path() + "/" + child);
        return go->GetComponent<RectTransform>()->ScreenRect();
    }

    int w_ = 0, h_ = 0;
    std::unique_ptr<UiRenderer> ui_;
    std::vector<uint8_t> pixels_;
    fs::path dir_;
    Zanfor::UpgradeButton* size_ = nullptr;
    Zanfor::UpgradeButton* income_ = nullptr;
};

class UpgradeButtonPictures : public UpgradeButtonPicture,
                              public ::testing::WithParamInterface<int> {};

// The roll upgrade at its fourth level (500) with 600 to spend, the income upgrade at its seventh
// (800): one can be bought and shows it in full colour, the other is dimmed; both read their
// title, level and price in white, the coin stands left of the price without touching it, and
// every part lies inside its button.
TEST_P(UpgradeButtonPictures, AnAffordableButtonBesideOneThatIsNot) {
    Open(540 * GetParam(), 960 * GetParam());
    if (HasFatalFailure()) return;
    Progress(1.75f, 7, 600);
    ASSERT_TRUE(size_->_button->IsInteractable());
    ASSERT_FALSE(income_->_button->IsInteractable());
    ASSERT_EQ(size_->_costText->text, "500");
    ASSERT_EQ(income_->_costText->text, "800");
    ASSERT_EQ(size_->_levelText->text, "Level 4");
    ASSERT_EQ(income_->_levelText->text, "Level 7");
    Draw("affordable-and-not");

    EXPECT_TRUE(Near(Face(*size_), kOrange)) << "the size button in its full colour";
    EXPECT_TRUE(Near(Face(*income_), Dimmed(kGreen))) << "the income button dimmed";
    EXPECT_GT(Count(*size_, "Price/CostText", WhiteText), Area(350)) << "a price it can pay";
    EXPECT_EQ(Count(*income_, "Price/CostText", WhiteText), 0);
    EXPECT_GT(Count(*income_, "Price/CostText", RedText), Area(350)) << "a price it cannot";
    for (Zanfor::UpgradeButton* b : {size_, income_}) {
        SCOPED_TRACE(b->gameObject().name);
        EXPECT_GT(Count(*b, "Title", WhiteText), Area(250)) << "the title";
        EXPECT_GT(Count(*b, "LevelText", LevelWhite), Area(150)) << "\"Level n\"";
        EXPECT_GT(Count(*b, "Price/Coin", PriceCoinGold), Area(300)) << "the coin";
        const Rect coin = RectOf(*b, "Price/Coin");
        const Rect digits = RectOf(*b, "Price/CostText");
        const float textLeft = digits.center().x - b->_costText->preferredWidth() * 0.5f *
                                                       static_cast<float>(w_) / 1080.0f;
        EXPECT_LT(coin.xMax(), textLeft) << "the coin stands before the digits";
        const Rect button = b->GetComponent<RectTransform>()->ScreenRect();
        for (const char* part : {"IconBack", "Icon", "Title", "LevelText", "Price", "Price/Coin"}) {
            const Rect r = RectOf(*b, part);
            EXPECT_TRUE(button.Contains(r.min()) && button.Contains(r.max())) << part;
        }
    }
}

// At the end of both tables (start size 3.25, sushi value 10): "Max." stands alone, centred in
// the pill, no coin, on dimmed buttons.
TEST_P(UpgradeButtonPictures, BothAtTheEndOfTheirTablesShowMaxAlone) {
    Open(540 * GetParam(), 960 * GetParam());
    if (HasFatalFailure()) return;
    Progress(3.25f, 10, 5000);
    Draw("max");
    for (Zanfor::UpgradeButton* b : {size_, income_}) {
        SCOPED_TRACE(b->gameObject().name);
        EXPECT_EQ(b->_costText->text, "Max.");
        EXPECT_FALSE(b->_button->IsInteractable());
        EXPECT_EQ(Count(*b, "Price", PriceCoinGold), 0) << "no coin";
        // The white of "Max." is centred in the pill.
        const Rect pill = RectOf(*b, "Price");
        long sumX = 0;
        int n = 0;
        for (int y = static_cast<int>(pill.y); y < static_cast<int>(pill.yMax()); ++y)
            for (int x = static_cast<int>(pill.x); x < static_cast<int>(pill.xMax()); ++x)
                if (WhiteText(At(x, y))) {
                    sumX += x;
                    ++n;
                }
        ASSERT_GT(n, Area(300));
        EXPECT_NEAR(static_cast<float>(sumX) / static_cast<float>(n), pill.center().x,
                    pill.width * 0.05f);
    }
    EXPECT_TRUE(Near(Face(*size_), Dimmed(kOrange))) << "dimmed at the end";
    EXPECT_TRUE(Near(Face(*income_), Dimmed(kGreen)));
}

// The menu is hidden while the buttons are set up with 180 to spend: both prices are painted red
// before the buttons first wake. Shown, then with 250, both can be bought and their prices turn
// white, the label's own colour, with no red left.
TEST_P(UpgradeButtonPictures, APricePaintedRedBeforeTheMenuShowsTurnsWhiteOnceItCanBePaid) {
    Open(540 * GetParam(), 960 * GetParam(), true);
    if (HasFatalFailure()) return;
    Progress(1.0f, 1, 180);
    Scene::Current().Find("/Canvas/Menu")->SetActive(true);
    Frames(1);
    Draw("red-before-the-menu-shows");
    for (Zanfor::UpgradeButton* b : {size_, income_}) {
        SCOPED_TRACE(b->gameObject().name);
        ASSERT_FALSE(b->_button->IsInteractable());
        EXPECT_GT(Count(*b, "Price/CostText", RedText), Area(350)) << "200 it cannot pay";
    }
    Progress(1.0f, 1, 250);
    Frames(1);
    Draw("white-once-it-can-pay");
    for (Zanfor::UpgradeButton* b : {size_, income_}) {
        SCOPED_TRACE(b->gameObject().name);
        EXPECT_TRUE(b->_button->IsInteractable());
        EXPECT_EQ(b->_costText->text, "200");
        EXPECT_GT(Count(*b, "Price/CostText", WhiteText), Area(350)) << "the price in white";
        EXPECT_EQ(Count(*b, "Price/CostText", RedText), 0) << "no red left";
    }
    EXPECT_TRUE(Near(Face(*size_), kOrange)) << "the size button in its full colour";
    EXPECT_TRUE(Near(Face(*income_), kGreen));
}

INSTANTIATE_TEST_SUITE_P(Sizes, UpgradeButtonPictures, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Phone" : "Large"; });

}  // namespace

#endif
