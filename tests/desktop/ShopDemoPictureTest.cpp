// Pictures of the product shop's demo scene from the game binary at 540 x 960. The flat shop:
// five cards under the title and the balance pill, the two a new player can pay (Coin Pouch,
// Red Skin) bright white, the two too dear dimmed, the locked gold skin under a dark veil with a
// white lock on its icon and its price still readable. The tabbed shop: two tabs, Currency lit
// orange on the left, Skin grey on the right, and the Currency tab's two cards below.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ReplayShot.h"

namespace {

using test::Rgb;
using test::Shot;
using test::White;

bool CardWhite(Rgb p) {
    return p.r > 245 && p.g > 245 && p.b > 245;
}
bool Dimmed(Rgb p) {
    return p.r > 200 && p.r < 235 && p.g > 195 && p.g < 232 && p.b > 185 && p.b < 228;
}
bool Veiled(Rgb p) {
    return p.r > 80 && p.r < 140 && p.g > 80 && p.g < 140 && p.b > 85 && p.b < 150;
}
bool PriceOrange(Rgb p) {
    return p.r > 180 && p.g > 110 && p.g < 170 && p.b < 60;
}
bool LitTabOrange(Rgb p) {
    return p.r > 240 && p.g > 170 && p.g < 210 && p.b < 110;
}
bool TabGrey(Rgb p) {
    return p.r > 100 && p.r < 135 && p.g > 100 && p.g < 135 && p.b > 125 && p.b < 160;
}
// One tap on the demo's menu button at `y` (viewport, from the bottom), then the shop fades in.
std::string Open(float y) {
    return R"({"dt": 0.0166667, "seed": 1, "steps": [{"wait": 0.5}, {"pointerDown": [0.5, )" +
           std::to_string(y) + R"(]}, {"pointerUp": true}, {"wait": 3}]})";
}

// Rows of the cards, from the top of the picture (each card is 95 pixels tall, 12 apart).
constexpr int kCardTop[] = {210, 317, 424, 531, 638};

TEST(ShopDemoPicture, TheFlatShopShowsWhatTheBalancePaysBrightAndTheLockedSkinVeiled) {
    const Shot shot = test::ReplayShot("shop-flat", Open(0.594f), 1.5f, "--scene shop_demo");
    ASSERT_EQ(shot.w, 540);
    for (int card : {0, 1})
        EXPECT_GT(shot.Count(150, kCardTop[card] + 10, 360, kCardTop[card] + 85, CardWhite), 9000)
            << "card " << card << " is bright";
    for (int card : {2, 3})
        EXPECT_GT(shot.Count(150, kCardTop[card] + 10, 360, kCardTop[card] + 85, Dimmed), 9000)
            << "card " << card << " is dimmed";
    EXPECT_GT(shot.Count(150, kCardTop[4] + 10, 360, kCardTop[4] + 85, Veiled), 9000)
        << "the locked card is veiled";
    EXPECT_GT(shot.Count(70, kCardTop[4] + 15, 130, kCardTop[4] + 80, White), 400)
        << "the lock on its icon";
    for (int card = 0; card < 4; ++card)
        EXPECT_GT(shot.Count(405, kCardTop[card] + 25, 470, kCardTop[card] + 70, PriceOrange), 150)
            << "card " << card << "'s price";
    EXPECT_GT(shot.Count(290, 105, 365, 145, White), 250) << "the balance, 100";
    EXPECT_EQ(shot.Count(0, 760, 540, 960, CardWhite), 0) << "nothing below the last card";
}

TEST(ShopDemoPicture, TheTabbedShopOpensOnTheCurrencyTab) {
    const Shot shot = test::ReplayShot("shop-tabbed", Open(0.5f), 1.5f, "--scene shop_demo");
    ASSERT_EQ(shot.w, 540);
    EXPECT_GT(shot.Count(60, 170, 255, 230, LitTabOrange), 6000) << "Currency, selected";
    EXPECT_GT(shot.Count(285, 170, 480, 230, TabGrey), 6000) << "Skin, not selected";
    EXPECT_GT(shot.Count(300, 180, 460, 220, White), 300) << "the Skin caption";
    EXPECT_GT(shot.Count(150, 315, 360, 390, CardWhite), 9000) << "Coin Pouch";
    EXPECT_GT(shot.Count(150, 422, 360, 497, Dimmed), 9000) << "Gift Box, too dear";
    EXPECT_EQ(shot.Count(0, 530, 540, 960, CardWhite), 0) << "only the two currency cards";
}

}  // namespace

#endif
