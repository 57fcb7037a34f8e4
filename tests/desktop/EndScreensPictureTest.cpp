// Pictures of the end-of-level screens from the game binary replaying a play offscreen at
// 540 x 960, once their banners have settled: the first level completed (the level's banner,
// COMPLETE! in orange with the gold new-best star on its corner, the money in gold, the gauge a
// quarter coloured with 25%, the green CONTINUE at the bottom), and a level lost at a barrier
// (FAILED in red, the sad sushi, the orange RETRY). Behind both the level shows, darkened. A
// held button darkens.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ReplayShot.h"

namespace {

using test::Box;
using test::Green;
using test::Orange;
using test::Rgb;
using test::Shot;

bool CaptionWhite(Rgb p) {
    return p.r > 230 && p.g > 230 && p.b > 230;
}
bool Gold(Rgb p) {
    return p.r > 220 && p.g > 160 && p.b < 120;
}
bool Red(Rgb p) {
    return p.r > 170 && p.g < 90 && p.b < 90;
}
bool Pink(Rgb p) {
    return p.r > 220 && p.g > 90 && p.g < 170 && p.b > 120;
}
bool Rice(Rgb p) {
    return p.r > 235 && p.g > 230 && p.b > 215;
}

// Rows from the top, as the picture is stored; the layout is 1080 x 1920 halved.
int MeanBrightness(const Shot& s, Box b) {
    long sum = 0, n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x, ++n) {
            const Rgb p = s.At(x, y);
            sum += (p.r + p.g + p.b) / 3;
        }
    return n ? static_cast<int>(sum / n) : 0;
}

constexpr Box kLevelCaption{190, 85, 350, 125};
constexpr Box kTitleBanner{60, 165, 480, 245};
constexpr Box kBadge{415, 90, 530, 210};
constexpr Box kMoney{250, 330, 370, 400};
constexpr Box kGaugeFirstQuarter{72, 510, 140, 555};
constexpr Box kGaugeRest{160, 510, 370, 555};
constexpr Box kPercent{390, 510, 480, 555};
constexpr Box kBottomButton{115, 740, 425, 820};
constexpr Box kBackdrop{0, 600, 40, 720};

TEST(EndScreensPicture, TheFirstLevelCompletedWithItsBadgeOnceTheBannersHaveSettled) {
    // A tap to start, one on SELL while the runner waits at the bistro; the screen comes up at
    // about 38 s and has settled 1.6 s later.
    const Shot shot = test::ReplayShot("end-complete",
                                       R"({"dt": 0.0166667, "seed": 1, "steps": [
            {"wait": 2.5}, {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
            {"wait": 27.0}, {"pointerDown": [0.5, 0.156]}, {"pointerUp": true},
            {"wait": 30}]})",
                                       41.0f);
    ASSERT_EQ(shot.w, 540);
    EXPECT_GT(In(shot, kLevelCaption, CaptionWhite), 400) << "LEVEL 1";
    EXPECT_GT(In(shot, kTitleBanner, Orange), 18000) << "the COMPLETE! banner";
    EXPECT_GT(In(shot, kTitleBanner, CaptionWhite), 2000) << "its caption";
    EXPECT_GT(In(shot, kBadge, Gold), 1200) << "the new-best star";
    EXPECT_GT(In(shot, kMoney, Gold), 600) << "the money earned";
    EXPECT_GT(In(shot, kGaugeFirstQuarter, Pink), 800) << "a quarter of the gauge coloured";
    EXPECT_EQ(In(shot, kGaugeRest, Pink), 0) << "the rest still grey";
    EXPECT_GT(In(shot, kPercent, CaptionWhite), 300) << "25%";
    EXPECT_GT(In(shot, kBottomButton, Green), 15000) << "CONTINUE, in place";
    EXPECT_GT(In(shot, kBottomButton, CaptionWhite), 1200) << "its caption";
    EXPECT_LT(MeanBrightness(shot, kBackdrop), 130) << "the level behind is darkened";
}

TEST(EndScreensPicture, ContinueDarkensWhileItIsHeld) {
    const Shot shot = test::ReplayShot("end-pressed",
                                       R"({"dt": 0.0166667, "seed": 1, "steps": [
            {"wait": 2.5}, {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
            {"wait": 27.0}, {"pointerDown": [0.5, 0.156]}, {"pointerUp": true},
            {"wait": 11.0}, {"pointerDown": [0.5, 0.185]}, {"wait": 30}]})",
                                       41.5f);
    ASSERT_EQ(shot.w, 540);
    auto darkGreen = [](Rgb p) { return p.g > 80 && p.g < 125 && p.g > p.r + 40 && p.b < 80; };
    EXPECT_GT(In(shot, kBottomButton, darkGreen), 15000) << "the held button's face";
    EXPECT_LT(In(shot, kBottomButton, Green), 2000) << "no longer the bright green";
}

TEST(EndScreensPicture, ALostLevelShowsFailedTheSadSushiAndRetry) {
    const Shot shot = test::ReplayShot(
        "end-fail",
        R"({"dt": 0.0166667, "seed": 1, "steps": [
            {"wait": 2.5}, {"pointerDown": [0.5, 0.5]}, {"pointerUp": true}, {"wait": 30}]})",
        8.5f,
        fmt::format("--level '{}/screens/fixtures/failing_level/FailingLevel.json'",
                    MAKIRUN_TEST_DIR));
    ASSERT_EQ(shot.w, 540);
    EXPECT_GT(In(shot, kLevelCaption, CaptionWhite), 400) << "LEVEL 1";
    EXPECT_GT(In(shot, kTitleBanner, Red), 18000) << "the FAILED banner";
    EXPECT_GT(In(shot, kTitleBanner, CaptionWhite), 1500) << "its caption";
    EXPECT_GT(In(shot, Box{200, 360, 340, 500}, Rice), 8000) << "the sad sushi's rice";
    EXPECT_GT(In(shot, kBottomButton, Orange), 15000) << "RETRY, in place";
    EXPECT_GT(In(shot, kBottomButton, CaptionWhite), 1000) << "its caption";
    EXPECT_LT(MeanBrightness(shot, kBackdrop), 130) << "the level behind is darkened";
}

}  // namespace

#endif
