// The bistro stop as a player sees it, from the game binary replaying the first level offscreen
// for a player who owns tables 0 and 2: the sell button big at the bottom, the bought tables with
// their plates on the deck beside the road, table 1 (which the balance cannot pay, and which no
// advertisement can pay for in this build) behind its padlock and price over its spot, no ad
// offer anywhere, and the road ahead of the chain clear.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/SaveRecord.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/FreshDir.h"
#include "tests/support/ReplayShot.h"
#include "tests/support/SampleSaves.h"

namespace {

namespace fs = std::filesystem;
using test::LockSlate;
using test::Orange;
using test::Rgb;
using test::Shot;

// The sell button's green (#2f9e5b), the ad offer's orange (#f08a24), the plates' white.
bool SellGreen(Rgb p) {
    return p.g > 130 && p.g > p.r + 60 && p.g > p.b + 30;
}
bool PlateWhite(Rgb p) {
    return p.r > 225 && p.g > 225 && p.b > 225;
}

TEST(BistroPicture, TheStopShowsTheSellButtonTheBoughtTablesAndTheOffer) {
    const fs::path data = test::FreshDir("bistro-pic-data");
    ASSERT_TRUE(test::WriteSave(data, test::TablesZeroAndTwoSave()));
    const fs::path script = test::FreshDir("bistro-pic-script") / "script.json";
    // No tap at the bistro: the runner waits there, which is the moment pictured.
    std::ofstream(script) << R"({"dt": 0.0166667, "seed": 1, "steps": [{"wait": 2.5},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true}, {"wait": 60}]})";
    const Shot shot = test::GameShot(
        "bistro-pic", "--data-dir '" + data.string() + "' --replay '" + script.string() + "'",
        27.0f);
    fs::remove_all(script.parent_path());
    fs::remove_all(data);
    ASSERT_EQ(shot.w, 540);
    ASSERT_EQ(shot.h, 960);
    // The sell button: a wide green block in the bottom fifth (about 340 x 105 pixels).
    EXPECT_GT(shot.Count(100, 760, 440, 860, SellGreen), 25000);
    // Table 1 on the deck to the left, above table 0: its padlock and price, no orange FREE.
    EXPECT_GT(shot.Count(130, 400, 280, 490, LockSlate), 2500);
    EXPECT_EQ(shot.Count(0, 250, 420, 760, Orange), 0) << "no ad offer on the deck";
    // Plates of the bought tables: table 0 near the bottom left, table 2 further up the deck.
    EXPECT_GT(shot.Count(90, 540, 220, 620, PlateWhite), 800) << "table 0";
    EXPECT_GT(shot.Count(200, 390, 290, 440, PlateWhite), 150) << "table 2";
    // Nothing of the bistro stands on the road ahead of the runner, right of the deck.
    EXPECT_EQ(shot.Count(420, 640, 540, 750, Orange) + shot.Count(420, 640, 540, 750, SellGreen),
              0);
}

// A first-time player who taps to start and never touches the screen again: the tutorial's card
// and sweeping hand went when the bistro stopped the steering, so the stop looks as for anyone
// else: the sell button whole, nothing dark over the deck above it, no hand below it.
TEST(BistroPicture, AFirstTimePlayerWhoNeverSteeredFindsTheSellButtonClear) {
    Zanfor::Save save = test::TablesZeroAndTwoSave();
    save.TutorialMode = 1;
    const Shot shot = test::ReplayShot(
        "bistro-pic-tutorial", R"({"dt": 0.0166667, "seed": 1,
        "steps": [{"wait": 2.5}, {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
        {"wait": 60}]})",
        27.0f, "", [&](const fs::path& dir) { ASSERT_TRUE(test::WriteSave(dir, save)); });
    ASSERT_EQ(shot.w, 540);
    // The card: a dark veil with white words over the deck and the road just above the button.
    auto veil = [](Rgb p) {
        return p.r < 150 && p.g < 140 && p.b < 135 && std::abs(p.r - p.b) < 40;
    };
    auto cuff = [](Rgb p) { return p.b > 180 && p.r < 110 && p.g < 150; };
    EXPECT_LT(shot.Count(120, 690, 480, 752, veil), 1500) << "no card above the button";
    EXPECT_EQ(shot.Count(200, 860, 360, 935, cuff), 0) << "no hand's cuff below it";
    EXPECT_GT(shot.Count(100, 760, 440, 860, SellGreen), 30000) << "the button whole";
}

// The bonus labels' yellow (#ffd23f).
bool BonusYellow(Rgb p) {
    return p.r > 235 && p.g > 190 && p.g < 230 && p.b < 110;
}

// The tap at the stop serves tables 0 and 2: each table's bonus pops up over it, a label about
// a table wide, and the picture around it stays the bistro (the label grown from one instead of
// its authored hundredth had flooded the whole picture yellow, some 440 000 pixels).
TEST(BistroPicture, AServePopsEachBonusOverItsTableNotAcrossThePicture) {
    const fs::path data = test::FreshDir("bistro-serve-data");
    ASSERT_TRUE(test::WriteSave(data, test::TablesZeroAndTwoSave()));
    const std::string script = R"({"dt": 0.0166667, "seed": 1, "steps": [{"wait": 2.5},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true}, {"wait": 24.5}, {"key": "return"},
        {"wait": 60}]})";
    for (float at : {27.5f, 28.0f}) {
        const Shot shot = test::ReplayShot("bistro-serve", script, at, "", [&](const fs::path& d) {
            fs::copy(data, d, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        });
        ASSERT_EQ(shot.w, 540);
        EXPECT_LT(shot.Count(0, 0, 540, 960, BonusYellow), 12000) << at << " s";
        if (at < 27.9f) {
            // Both labels over the deck on the left, above their tables.
            EXPECT_GT(shot.Count(80, 300, 300, 520, BonusYellow), 400) << at << " s";
        }
    }
    fs::remove_all(data);
}

}  // namespace

#endif
