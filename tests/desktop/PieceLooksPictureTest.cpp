// Pictures of the cut pieces lying on the road after the slice, drawn in process at 540 x 960 and
// 1080 x 1920, for sushi sets beyond the five whose looks every piece carries: each set's pieces
// wear that set's own colours, those of its long roll and its model in the shop (set 7 a salmon
// wrap, set 12 an avocado one, set 18 a violet one round pink rice), not those of one of the five.
// The pictures stay in the test's temporary folder for a person to look at.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/gl/OffscreenGL.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/UiRenderer.h"
#include "engine/host/Screenshot.h"
#include "engine/input/Input.h"
#include "tests/support/GameTest.h"
#include "tests/support/OffscreenTest.h"
#include "tests/support/Pixels.h"
#include "tests/support/SampleSaves.h"

namespace {

namespace fs = std::filesystem;
using test::Rgb;

// A set's wrap as the road's light shows it: the hue of its material, lit or in the shade.
struct SetLook {
    int number;  // from 1, as the shop counts
    const char* wrap;
    std::function<bool(Rgb)> is;
};

// The round sides of the pieces, in the shade of their own tops.
bool SalmonWrap(Rgb p) {
    return p.r > 90 && p.r * 10 > p.g * 16 && p.g > p.b + 8;
}
bool AvocadoWrap(Rgb p) {
    return p.g > 70 && p.g > p.r + 8 && p.g > p.b + 30;
}
bool GalaxyWrap(Rgb p) {
    return p.b > 45 && p.b > p.r + 15 && p.r > p.g + 8;
}
// The nori of the first five sets' wraps: near black.
bool FirstSetsNori(Rgb p) {
    return std::max({p.r, p.g, p.b}) < 50;
}

const SetLook kLooks[] = {
    {7, "salmon", SalmonWrap}, {12, "avocado", AvocadoWrap}, {18, "violet", GalaxyWrap}};

}  // namespace

class PieceLooksPicture : public test::Offscreen<test::GameTest>,
                          public ::testing::WithParamInterface<std::tuple<glm::ivec2, int>> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        size_ = std::get<0>(GetParam());
        OpenOffscreen(size_.x, size_.y);
        if (this->HasFatalFailure()) return;
        renderer_ = std::make_unique<engine::Renderer>();
        ui_ = std::make_unique<engine::UiRenderer>();
        ui_->Attach(*renderer_);
        dir_ = fs::path(::testing::TempDir()) / fmt::format("makirun-piece-looks-{}", getpid());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        ui_.reset();
        renderer_.reset();
        Offscreen::TearDown();
    }
    // The picture into `name` in the test's folder; its pixels, rows from the bottom.
    std::vector<uint8_t> Picture(const std::string& name) {
        gl_->Bind();
        renderer_->Render(size_.x, size_.y);
        const fs::path png = dir_ / fmt::format("{}-{}x{}.png", name, size_.x, size_.y);
        EXPECT_TRUE(engine::Screenshot::Write(png, size_.x, size_.y, GL_COLOR_ATTACHMENT0));
        std::printf("piece looks picture: %s\n", png.string().c_str());
        return gl_->ReadPixels();
    }
    // Pixels of the middle of the road ahead of the station (where the cut pieces lie) for which
    // `is` holds. Rows from the bottom: the band from a quarter to 0.42 of the way down, clear
    // of the HUD's dark level bar above it.
    int OnTheRoad(const std::vector<uint8_t>& px, const std::function<bool(Rgb)>& is) const {
        int n = 0;
        for (int y = size_.y * 7 / 12; y < size_.y * 3 / 4; ++y)
            for (int x = size_.x / 4; x < size_.x * 3 / 4; ++x) {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size_.x) +
                                  static_cast<size_t>(x)) *
                                 4;
                if (is({px[i], px[i + 1], px[i + 2]})) ++n;
            }
        return n;
    }
    glm::ivec2 size_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::UiRenderer> ui_;
    fs::path dir_;
};

TEST_P(PieceLooksPicture, PiecesOfASetBeyondFiveWearTheirOwnSetsColours) {
    const SetLook& look = kLooks[std::get<1>(GetParam())];
    ASSERT_TRUE(test::WriteSave(dataDir, test::TablesZeroAndTwoSave()));  // past the tutorial
    std::ofstream(dataDir / "prefs.json")
        << fmt::format("{{\"SelectedSushi\": {}}}\n", look.number - 1);
    Boot();
    RunFor(1.0f);
    // A tap starts the run, as a finger gives it: down one frame, up the next.
    const glm::vec2 middle = glm::vec2(size_) * 0.5f;
    engine::Input::FeedPointerDown(middle);
    Frames(1);
    engine::Input::FeedPointerUp(middle);
    RunFor(14.0f);  // the knife is done: the pieces lie ahead of the hand

    const std::vector<uint8_t> px = Picture(fmt::format("pieces-set{:02}", look.number));
    // At full size a region holds four times the pixels.
    const int scale = (size_.x / 540) * (size_.x / 540);
    EXPECT_GT(OnTheRoad(px, look.is), 600 * scale) << "pieces with a " << look.wrap << " wrap";
    EXPECT_LT(OnTheRoad(px, FirstSetsNori), 300 * scale) << "no nori wraps of the first sets";
}

INSTANTIATE_TEST_SUITE_P(Portrait, PieceLooksPicture,
                         ::testing::Combine(::testing::Values(glm::ivec2(540, 960),
                                                              glm::ivec2(1080, 1920)),
                                            ::testing::Range(0, 3)),
                         [](const auto& info) {
                             const glm::ivec2 size = std::get<0>(info.param);
                             return fmt::format("Set{:02}At{}x{}",
                                                kLooks[std::get<1>(info.param)].number, size.x,
                                                size.y);
                         });

#endif
