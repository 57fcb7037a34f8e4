// The offer a player meets after level 4, pictured from the game binary at 540 x 960 once the get
// panel has grown into place: the cosmetic shop's 3D display turned to the second sushi set (dark
// rolls with a red filling on their board), the purple NEW ITEM! banner above it with its round
// X, the green GET IT below; the display and the shop, open on its orange SUSHI tab, lie under
// the end screen's dim.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <string>

#include "core/SaveRecord.h"
#include "tests/support/ReplayShot.h"
#include "tests/support/SampleSaves.h"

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
// Behind the end screen's dim: the filling and the board's red, the tab's orange.
bool DimRed(Rgb p) {
    return p.r > 60 && p.r > p.g + 30 && p.r > p.b + 25;
}
bool DimOrange(Rgb p) {
    return p.r > 80 && p.r > p.g + 20 && p.g > p.b + 20;
}

// Rows from the top; the layout is 1080 x 1920 halved.
constexpr Box kBanner{95, 195, 445, 265};
constexpr Box kBannerText{150, 210, 390, 250};
constexpr Box kClose{418, 125, 460, 168};
constexpr Box kModel{130, 270, 420, 440};
constexpr Box kGetButton{150, 685, 390, 745};
constexpr Box kGetText{205, 695, 335, 730};
constexpr Box kSushiTab{200, 485, 340, 535};

TEST(OfferPicture, TheSushiOfferAfterLevelFourShowsTheNewSetOverTheShop) {
    // Level 4 from a save past the tutorial: a tap to start, one on SELL at the bistro; the level
    // ends at about 38 s, the gauge fills to 100% and the panel has grown by 40 s.
    Zanfor::Save save = test::TablesZeroAndTwoSave();
    save.LevelId = 4;
    const Shot shot = test::ReplayShot("offer-sushi", R"({"dt": 0.0166667, "seed": 1, "steps": [
            {"wait": 2.5}, {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
            {"wait": 27.7}, {"pointerDown": [0.5, 0.156]}, {"pointerUp": true},
            {"wait": 30}]})",
                                       40.2f, "", [&](const std::filesystem::path& data) {
                                           ASSERT_TRUE(test::WriteSave(data, save));
                                       });
    ASSERT_EQ(shot.w, 540);
    ASSERT_EQ(shot.h, 960);

    EXPECT_GT(Share(shot, kBanner, Purple), 0.4f) << "the NEW ITEM! banner";
    EXPECT_GT(Share(shot, kBannerText, NearWhite), 0.12f) << "NEW ITEM! readable on it";
    EXPECT_GT(Share(shot, kClose, NearWhite), 0.2f) << "the round X beside it";
    EXPECT_GT(Share(shot, kModel, RollDark), 0.15f) << "the rolls on the display";
    EXPECT_GT(Share(shot, kModel, DimRed), 0.03f) << "their red filling and board";
    EXPECT_GT(Share(shot, kGetButton, Green), 0.4f) << "GET IT";
    EXPECT_GT(Share(shot, kGetText, NearWhite), 0.12f) << "GET IT readable";
    EXPECT_GT(Share(shot, kSushiTab, DimOrange), 0.3f) << "the shop behind, on its sushi tab";
}

}  // namespace

#endif
