// The product shop's demo scene played by taps: the flat shop opens with the cards a new
// player's balance (100) can pay pressable, a tap on one it cannot pay changes nothing, a
// purchase lowers the balance and every card follows it; after "Unlock all" the tabbed shop
// opens on its Currency tab, and the Skin tab shows the gold skin unlocked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/FreshDir.h"
#include "tests/support/SampleSaves.h"
#include "tests/support/Scenario.h"

namespace {

using Json = nlohmann::ordered_json;

// Both prefixes stop after the opening bracket, so a check adds the product's name and the closing
// bracket: kFlat + "Red Skin)" gives the card itself, and kFlat + "Gift Box)/Price/PriceText" a
// label inside it.
const std::string kFlat = "/Canvas/ShopPanel/Products/ProductButton (";
const std::string kSkins =
    "/Canvas/TabbedShopPanel/TabPanels/ShopTabPanel (Skin)/Products/ProductButton (";

bool Pressable(const Json& dump, const std::string& card) {
    return test::FindComponent(dump, card, "ProductButton")["interactable"].get<bool>();
}
// Hands back a reference, not a copy, so callers keep the dump in a named variable while they read
// from it.
const Json& Shop(const Json& dump) {
    return test::FindComponent(dump, "/Managers/ShopManager", "ShopManager");
}
// One scripted run writes five dumps, and the checks read them afterwards in the order they were
// taken. The balance goes from 100 to 20 with the Red Skin, so that card costs 80, and the tabbed
// shop opens with the same 20.
TEST(ShopDemoScenario, BuyingFollowsTheBalanceAndTheLocksInBothShops) {
    // Each opened or closed shop gets 0.7 s, about 42 frames at this dt, before the next step. The
    // dumps after the taps on cards have no wait before them, so balance and cards must follow at
    // once.
    auto r = test::RunScenario(R"js({"dt": 0.0166667, "seed": 1, "steps": [
        {"frames": 3}, {"click": "/Canvas/Menu/ShopButton"}, {"wait": 0.7}, {"dump": "open.json"},
        {"click": "/Canvas/ShopPanel/Products/ProductButton (Gift Box)"}, {"dump": "short.json"},
        {"click": "/Canvas/ShopPanel/Products/ProductButton (Red Skin)"}, {"dump": "bought.json"},
        {"click": "/Canvas/ShopPanel/ExitButton"}, {"wait": 0.7},
        {"click": "/Canvas/Menu/UnlockButton"},
        {"click": "/Canvas/Menu/TabbedShopButton"}, {"wait": 0.7}, {"dump": "tabbed.json"},
        {"click": "/Canvas/TabbedShopPanel/TabButtons/TabButton (Skin)"}, {"dump": "skins.json"}]})js",
                               {"--scene", "shop_demo"});
    // A fatal check, because the dumps read below may not exist after a failed run; the program's
    // output goes into the message.
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const Json open = test::ReadDump(r.folder / "open.json");
    EXPECT_EQ(test::Balance(open), 100);
    EXPECT_EQ(test::Text(open, "/Canvas/ShopPanel/Balance/BalanceText"), "100");
    EXPECT_TRUE(Pressable(open, kFlat + "Coin Pouch)"));
    EXPECT_TRUE(Pressable(open, kFlat + "Red Skin)"));
    EXPECT_FALSE(Pressable(open, kFlat + "Gift Box)")) << "250 is more than 100";
    EXPECT_FALSE(Pressable(open, kFlat + "Gold Skin)")) << "locked";
    // Gold Skin costs more than 100 as well, so its dead button alone would not prove the lock.
    // The indicator tells a locked card from one that is merely too dear.
    EXPECT_TRUE(test::Shown(open, kFlat + "Gold Skin)/LockIndicator"));
    EXPECT_FALSE(test::Shown(open, kFlat + "Red Skin)/LockIndicator"));
    EXPECT_EQ(test::Text(open, kFlat + "Gift Box)/Price/PriceText"), "250");

    // The tap on Gift Box (250) met a card that cannot be pressed: nothing is paid and nothing is
    // owned.
    const Json shortOf = test::ReadDump(r.folder / "short.json");
    EXPECT_EQ(test::Balance(shortOf), 100);
    EXPECT_TRUE(Shop(shortOf)["ownedProducts"].empty());

    const Json bought = test::ReadDump(r.folder / "bought.json");
    EXPECT_EQ(test::Balance(bought), 20);
    EXPECT_EQ(test::Text(bought, "/Canvas/ShopPanel/Balance/BalanceText"), "20");
    // ordered_json keeps the order of keys and counts it when comparing, so "product" has to be
    // dumped before "count".
    EXPECT_EQ(Shop(bought)["ownedProducts"],
              Json::parse(R"([{"product": "Red Skin", "count": 1}])"));
    EXPECT_FALSE(Pressable(bought, kFlat + "Coin Pouch)")) << "30 is now more than 20";
    // The 20 left is below the price of 80, so this holds whether or not owning the skin would
    // also block a second purchase.
    EXPECT_FALSE(Pressable(bought, kFlat + "Red Skin)"));

    const Json tabbed = test::ReadDump(r.folder / "tabbed.json");
    const Json& panel = test::FindComponent(tabbed, "/Canvas/TabbedShopPanel", "TabbedShopPanel");
    EXPECT_EQ(panel["selectedTab"], 0);
    EXPECT_EQ(panel["tabs"].size(), 2u);
    EXPECT_EQ(test::Text(tabbed, "/Canvas/TabbedShopPanel/TabButtons/TabButton (Currency)/Title"),
              "Currency");
    EXPECT_EQ(test::Text(tabbed, "/Canvas/TabbedShopPanel/TabButtons/TabButton (Skin)/Title"),
              "Skin");
    EXPECT_EQ(
        test::FindComponent(tabbed, "/Canvas/TabbedShopPanel/PageDots/Dot0", "Image")["sprite"],
        "Circle");
    EXPECT_EQ(test::Text(tabbed, "/Canvas/TabbedShopPanel/Balance/BalanceText"), "20");
    EXPECT_TRUE(test::Shown(tabbed, "/Canvas/TabbedShopPanel/TabPanels/ShopTabPanel (Currency)"));
    EXPECT_FALSE(test::Shown(tabbed, "/Canvas/TabbedShopPanel/TabPanels/ShopTabPanel (Skin)"));

    const Json skins = test::ReadDump(r.folder / "skins.json");
    EXPECT_EQ(
        test::FindComponent(skins, "/Canvas/TabbedShopPanel", "TabbedShopPanel")["selectedTab"], 1);
    // The dot of the selected page is the filled "Circle" and the other one a "Ring", so both dots
    // must change sprite with the tab.
    EXPECT_EQ(
        test::FindComponent(skins, "/Canvas/TabbedShopPanel/PageDots/Dot1", "Image")["sprite"],
        "Circle");
    EXPECT_EQ(
        test::FindComponent(skins, "/Canvas/TabbedShopPanel/PageDots/Dot0", "Image")["sprite"],
        "Ring");
    EXPECT_FALSE(test::Shown(skins, kSkins + "Gold Skin)/LockIndicator")) << "unlocked";
    EXPECT_FALSE(Pressable(skins, kSkins + "Gold Skin)")) << "unlocked, but 400 is too much";
}

// A demo buys and saves as the game does, but in a folder of its own: the player's save,
// preferences and analytics in the data folder stay byte for byte as they were.
TEST(ShopDemoScenario, TheDemoNeverSpendsOrWritesThePlayersOwnSave) {
    namespace fs = std::filesystem;
    const fs::path data = test::FreshDir("shop-demo-player");
    Zanfor::Save save = test::TablesZeroAndTwoSave();
    // A balance far from the demo's 100: had the demo spent from this save, the dump would show
    // 123376 and not 20.
    save.Balance = 123456;
    ASSERT_TRUE(test::WriteSave(data, save));
    std::ofstream(data / "prefs.json") << "{\n  \"SelectedHand\": 0\n}\n";
    std::ofstream(data / "analytics.jsonl") << "{}\n";
    // Reads in binary mode, so that no newline translation can hide a changed byte.
    auto bytes = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before[] = {bytes(data / "save.dat"), bytes(data / "prefs.json"),
                                  bytes(data / "analytics.jsonl")};
    auto r = test::RunScenario(R"js({"dt": 0.0166667, "seed": 1, "steps": [
        {"frames": 3}, {"click": "/Canvas/Menu/ShopButton"}, {"wait": 0.7},
        {"click": "/Canvas/ShopPanel/Products/ProductButton (Red Skin)"}, {"dump": "bought.json"},
        {"quit": true}]})js",
                               {"--scene", "shop_demo", "--data-dir", data.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(test::Balance(test::ReadDump(r.folder / "bought.json")), 20)
        << "the demo plays with a balance of its own";
    EXPECT_EQ(bytes(data / "save.dat"), before[0]);
    EXPECT_EQ(bytes(data / "prefs.json"), before[1]);
    EXPECT_EQ(bytes(data / "analytics.jsonl"), before[2]);
    // Shows that the demo did save. Without this, the three comparisons above would also pass for
    // a demo that writes nothing at all.
    EXPECT_TRUE(fs::exists(data / "demos" / "shop_demo" / "save.dat"))
        << "the demo's own save sits in a folder of its own";
}

}  // namespace
