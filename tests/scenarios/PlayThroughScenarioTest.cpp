// A new player plays levels 1 to 20, one start of the game per level, as a player who closes the
// game between levels would: a skilled steer (the level bot's plan for the level, lanes held from
// distances along the track), the bistro's sell button, CONTINUE, every offer taken or declined,
// and between levels the main menu walked by clicks: upgrades and bistro tables bought when the
// balance allows, an item chosen in every shop tab, the settings toggled. After every level the
// save file (read by makirun-save) and the dumps must agree with what was played: level number,
// balance, unlock flags, selections, gauge, best.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/FreshDir.h"
#include "tests/support/Scenario.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const std::string kMenu = "/Canvas/MainMenuUI";
const std::string kGroup = kMenu + "/Content/Group";
const std::string kShop = kMenu + "/ItemShop";
const std::string kCompleteContent = "/Canvas/AnimatedEndGameCompleteUI/Content";
const std::string kSellButton = "/Canvas/GameUI/Content/RestaurantParent/SellButton";

// ---------------------------------------------------------------------------------------------
// Steering by the level bot's plans, as its report (kept true by the level report's test) has
// them: each lane held from its along on, the bistro's sell button pressed where the bot pressed
// it.

const Json& BotPlans() {
    static const Json plans = [] {
        std::ifstream in(fs::path(MAKIRUN_TEST_DIR) / "scenarios" / "levels" / "report.json");
        return Json::parse(in);
    }();
    return plans;
}

std::string BotSteering(const std::string& level) {
    const std::string sell = R"({"waitFor": {"active": ")" + kSellButton +
                             R"("}, "timeout": 60}, {"click": ")" + kSellButton + R"("},)";
    for (const Json& l : BotPlans()["levels"]) {
        if (l["level"] != level) continue;
        std::string out;
        const Json& plan = l["plan"];
        const size_t sellAfter = l["sellAfter"].get<size_t>();
        for (size_t i = 0; i < plan.size(); ++i) {
            if (i == sellAfter) out += sell;
            out += R"({"waitFor": {"along": )" + plan[i][0].dump() + R"(}, "timeout": 60}, )" +
                   R"({"lane": )" + plan[i][1].dump() + "},";
        }
        if (sellAfter >= plan.size()) out += sell;
        return out;
    }
    ADD_FAILURE() << "no plan for " << level << " in the level bot's report";
    return sell;
}

// ---------------------------------------------------------------------------------------------
// One level's visit.

// The template a level number plays: the six starting levels once, then the loop list indexed by
// the level number itself.
std::string LevelName(int level) {
    char buf[32];
    if (level <= 6)
        std::snprintf(buf, sizeof buf, "StartLevel%02d", level);
    else
        std::snprintf(buf, sizeof buf, "LoopLevel%02d", (level - 1) % 10 + 1);
    return buf;
}

enum class Offer { None, Sushi, Extra };

// With the gauge's default of four levels a loop, and the game started afresh for every level:
// a sushi set every fourth level while gauge pictures remain (to level 16), halfway through a loop
// an extra item from level 6; once the sets are used up, an extra item every fourth level.
Offer OfferAfter(int level) {
    if (level > 16) return level % 4 == 0 ? Offer::Extra : Offer::None;
    if (level % 4 == 0) return Offer::Sushi;
    if (level % 4 == 2 && level + 1 >= 5) return Offer::Extra;
    return Offer::None;
}

// Which offers the player takes: most of them, one of each kind declined.
bool TakesOffer(int level) {
    return level != 8 && level != 14;
}

struct Progress {
    Json save;  // makirun-save's view of the save file
    Json menu;  // the dump in the main menu after the last level
};

const Json& Comp(const Json& dump, const std::string& path, const std::string& type) {
    return test::FindComponent(dump, path, type);
}

std::string Click(const std::string& path) {
    return R"({"click": ")" + path + R"("}, {"frames": 3},)";
}

// What the player does in the menu before a level, decided from the last save and menu dump.
struct MenuPlan {
    std::string steps;
    int spend = 0;
    bool income = false, size = false;
    int table = -1;
    bool toggleSettings = false;
    std::map<std::string, int> select;  // tab -> item number (from 1) chosen
};

// Items of a tab as the shop names them, and where its grid lives.
struct Tab {
    const char* name;      // the tab button
    const char* panel;     // its page
    const char* grid;      // the list inside the page
    const char* item;      // item name prefix
    const char* saveKey;   // the unlock flags in the save
    const char* selected;  // GameData's selection
};
const Tab kTabs[] = {
    {"HandsTab", "Hands", "Content", "Hand", "unlockedHands", "selectedHand"},
    {"SushiTab", "Sushies", "Grid", "Sushi", "unlockedSushies", "selectedSushi"},
    {"BoardsTab", "Boards", "Grid", "Board", "unlockedBoards", "selectedBoard"},
};

std::string ItemName(const Tab& tab, int number) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d", tab.item, number);
    return buf;
}

MenuPlan PlanMenu(int level, const Progress& p) {
    MenuPlan m;
    if (p.menu.is_null()) return m;
    int balance = p.save["Balance"];
    const Json& income =
        Comp(p.menu, kGroup + "/incomeUpgradeButton/IncomeUpgradeButton", "UpgradeButton");
    const Json& size =
        Comp(p.menu, kGroup + "/sizeUpgradeButton/SizeUpgradeButton", "UpgradeButton");
    if (level >= 3 && income["_cost"].get<int>() > 0 && balance >= income["_cost"].get<int>()) {
        m.income = true;
        m.spend += income["_cost"].get<int>();
        balance -= income["_cost"].get<int>();
        m.steps += Click(kGroup + "/incomeUpgradeButton/IncomeUpgradeButton");
    }
    if (level >= 3 && size["_cost"].get<int>() > 0 && balance >= size["_cost"].get<int>()) {
        m.size = true;
        m.spend += size["_cost"].get<int>();
        balance -= size["_cost"].get<int>();
        m.steps += Click(kGroup + "/sizeUpgradeButton/SizeUpgradeButton");
    }
    const Json& data = Comp(p.menu, "/Managers/GameData", "GameData");
    const Json& tables = p.save["unlockedTables"];
    for (int i = 0; i < 5; ++i) {
        if (tables[i] == 1) continue;
        const int price = data["tablePrices"][i];
        if (balance >= price) {
            m.table = i;
            m.spend += price;
            balance -= price;
            const std::string lv = "/" + LevelName(level);
            m.steps += Click(kGroup + "/BistroButton");
            m.steps += Click(lv + "/Content/Bistro/IngameCanvas/Slot" + std::to_string(i) +
                             "/MoneyButton");
            m.steps += R"({"wait": 0.4},)" + Click(kMenu + "/Content/ExitBistroButton");
        }
        break;  // tables are offered one after another
    }
    // The shop: every tab opened; in each, the next owned item after the one in use is chosen.
    m.steps += Click(kGroup + "/ShopButton");
    for (const Tab& tab : kTabs) {
        m.steps += Click(kShop + "/Sheet/Tabs/" + tab.name);
        const Json& owned = p.save[tab.saveKey];
        const int current = data[tab.selected];
        for (int k = 1; k < static_cast<int>(owned.size()); ++k) {
            const int i = (current + k) % static_cast<int>(owned.size());
            if (owned[i] != 1) continue;
            m.select[tab.name] = i + 1;
            m.steps += Click(kShop + "/Sheet/Panels/" + tab.panel + "/Scroll/Viewport/" + tab.grid +
                             "/" + ItemName(tab, i + 1) + "/Use");
            break;
        }
    }
    m.steps += R"({"dump": "shopped.json"},)" + Click(kShop + "/Header/ExitButton");
    // The settings: both toggles flipped on every third level, and closed again.
    if (level % 3 == 0) {
        m.toggleSettings = true;
        m.steps += Click(kGroup + "/SettingsButton") + R"({"wait": 0.6},)" +
                   Click(kGroup + "/SettingsPanel/Card/Sound/Switch") +
                   Click(kGroup + "/SettingsPanel/Card/Vibration/Switch") +
                   Click(kGroup + "/SettingsPanel/Card/Close") + R"({"wait": 0.6},)";
    }
    return m;
}

std::string LevelScript(int level, const MenuPlan& menu) {
    const std::string name = LevelName(level);
    std::string s = R"({"dt": 0.0166667, "seed": )" + std::to_string(level) + R"(, "steps": [
        {"waitFor": {"state": "MAIN_MENU"}, "timeout": 10}, {"frames": 2},
        {"dump": "menu-before.json"},)";
    s += menu.steps.empty() ? R"({"dump": "shopped.json"},)" : menu.steps;
    s += R"({"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
            {"waitFor": {"state": "PLAY"}, "timeout": 2},)";
    s += BotSteering(name);
    s += R"({"waitFor": {"active": ")" + kCompleteContent + R"("}, "timeout": 60}, {"wait": 1.7},
            {"dump": "complete.json"},)";
    // An offer comes once the screen has finished and the camera has reached the shop's display;
    // continue rises when the offer is over.
    if (OfferAfter(level) != Offer::None)
        s += R"({"waitFor": {"active": ")" + kCompleteContent + R"(/GetPanel"}, "timeout": 3},
                {"wait": 0.4}, {"dump": "offer.json"},)" +
             Click(kCompleteContent + (TakesOffer(level) ? "/GetPanel/GetContainer/Button"
                                                         : "/GetPanel/CloseButton")) +
             R"({"wait": 0.5},)";
    s += Click(kCompleteContent + "/Core/ContinueContainer/Button");
    s += R"({"waitFor": {"state": "MAIN_MENU"}, "timeout": 2}, {"frames": 2},
            {"dump": "menu.json"}, {"quit": true}]})";
    return s;
}

// The item an offer after `level` shows, by tab and number (from 1), as the game started afresh
// offers them: the sushi set of the next gauge loop, or a hand (the first extra offer after a
// start is always a hand).
std::pair<const Tab*, int> Offered(int level) {
    if (OfferAfter(level) == Offer::Sushi) return {&kTabs[1], (level - 1) / 4 + 2};
    const int hand = level <= 16 ? (level - 6) / 8 : (level - 24) / 8 + 2;
    return {&kTabs[0], hand + 2};
}

TEST(PlayThrough, ANewPlayerReachesEveryLevelFromOneToTwenty) {
    const fs::path data = test::FreshDir("play-through");
    Progress p;
    int best = 0;
    int audio = 1, vibration = 1;
    int earned = 0;

    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const MenuPlan menu = PlanMenu(level, p);
        const Json before = p.save;
        auto r = test::RunScenario(LevelScript(level, menu), {"--data-dir", data.string()},
                                   "play-through-" + std::to_string(level));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const Json shown = test::ReadDump(r.folder / "menu-before.json");
        const Json shopped = test::ReadDump(r.folder / "shopped.json");
        const Json complete = test::ReadDump(r.folder / "complete.json");
        const Json& end = r.dump;
        const Json save = test::SaveDump(data / "save.dat");
        const std::string name = LevelName(level);

        // The level the menu offered is the one that was played and completed.
        const Json& levels = Comp(shown, "/Managers/LevelManager", "LevelManager");
        ASSERT_EQ(levels["LevelIndex"], level);
        ASSERT_EQ(levels["CurrentLevel"], "/" + name);
        EXPECT_EQ(Comp(shown, kGroup + "/LevelPanel/LevelText", "Text")["text"],
                  "Level " + std::to_string(level));
        EXPECT_EQ(complete["state"], "END_GAME_COMPLETE");
        EXPECT_EQ(Comp(complete, kCompleteContent + "/Core/LevelBanner/Label", "Text")["text"],
                  "LEVEL " + std::to_string(level));
        EXPECT_EQ(test::Shown(shown, kGroup + "/sizeUpgradeButton"), level >= 3);

        // Purchases: each paid exactly its price and moved its upgrade or table on.
        if (!before.is_null()) {
            EXPECT_EQ(test::Balance(shown), before["Balance"].get<int>());
            EXPECT_EQ(test::Balance(shopped), before["Balance"].get<int>() - menu.spend);
            EXPECT_EQ(save["SushiValue"], before["SushiValue"].get<int>() + (menu.income ? 1 : 0));
            EXPECT_FLOAT_EQ(save["PlayerStartSize"].get<float>(),
                            before["PlayerStartSize"].get<float>() + (menu.size ? 0.25f : 0.0f));
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(save["unlockedTables"][i],
                          i == menu.table ? 1 : before["unlockedTables"][i].get<int>())
                    << "table " << i;
            if (menu.table >= 0) {
                EXPECT_TRUE(test::Shown(shopped, "/" + name + "/Content/Bistro/Tables/Table" +
                                                     std::to_string(menu.table)));
            }
            // Every tab's choice is the item in use, as the shop shows it.
            const Json& data = Comp(shopped, "/Managers/GameData", "GameData");
            for (const Tab& tab : kTabs) {
                if (!menu.select.contains(tab.name)) continue;
                const int n = menu.select.at(tab.name);
                EXPECT_EQ(data[tab.selected], n - 1) << tab.name;
                EXPECT_EQ(Comp(shopped,
                               kShop + "/Sheet/Panels/" + tab.panel + "/Scroll/Viewport/" +
                                   tab.grid + "/" + ItemName(tab, n),
                               "ItemButton")["look"],
                          "selected")
                    << tab.name;
            }
        }
        if (menu.toggleSettings) audio = 1 - audio, vibration = 1 - vibration;
        EXPECT_EQ(save["AudioMode"], audio);
        EXPECT_EQ(save["VibrationMode"], vibration);

        // The gauge stands at the quarter of the loop this level closes.
        EXPECT_EQ(Comp(complete, kCompleteContent + "/Core/RewardGauge/Percent", "Text")["text"],
                  std::to_string(((level - 1) % 4 + 1) * 25) + "%");
        // The run paid what the screen showed; a new best is marked and kept.
        const int gained =
            Comp(complete, "/" + name, "LevelController")["GainedBalance"].get<int>();
        // The plans were found for a new player's runner; with upgrades bought the chain is
        // longer and slower to cut, and a swinging axe or a walking waiter can still take the
        // piece behind the head, and with it the whole chain (as it does in idle play).
        EXPECT_GE(gained, 0);
        earned += gained;
        EXPECT_EQ(
            Comp(complete, kCompleteContent + "/Core/RewardBanner/GainedBalance", "Text")["text"],
            std::to_string(gained));
        EXPECT_EQ(test::Shown(complete, kCompleteContent + "/Core/HighScoreBadge"), gained > best);
        best = std::max(best, gained);
        EXPECT_EQ(test::ReadDump(data / "prefs.json")["HighScoreUI"], best);
        // On top of the run's worth, the owned tables that were served paid their bonuses, and
        // a piece the chain was steered through a sell counter or a grabbing hand paid on the way
        // (the bot's plans take such a sale when it is worth more than the piece at the end): all
        // of it before the end screen, nothing after it.
        EXPECT_GE(test::Balance(complete), test::Balance(shopped) + gained);
        EXPECT_EQ(test::Balance(end), test::Balance(complete));

        // The offer: the get panel over the shop's display; the item taken or left locked.
        const auto [tab, number] = Offered(level);
        const Json& loop = Comp(end, "/Canvas/AnimatedEndGameCompleteUI", "ShopLoopController");
        if (OfferAfter(level) != Offer::None) {
            const Json offer = test::ReadDump(r.folder / "offer.json");
            EXPECT_TRUE(test::Shown(offer, kCompleteContent + "/GetPanel"));
            EXPECT_FALSE(test::Shown(offer, kCompleteContent + "/Core"));
            EXPECT_TRUE(test::Shown(offer, kShop));
            EXPECT_TRUE(test::Shown(offer, "/Main Camera/ShopCamera"));
            EXPECT_EQ(loop["offeredItem"], ItemName(*tab, number));
            const bool had = !before.is_null() && before[tab->saveKey][number - 1] == 1;
            EXPECT_EQ(save[tab->saveKey][number - 1], TakesOffer(level) || had ? 1 : 0);
            if (TakesOffer(level)) {
                EXPECT_EQ(Comp(end, "/Managers/GameData", "GameData")[tab->selected], number - 1);
            }
        } else {
            EXPECT_EQ(loop["offeredItem"], "");
        }
        EXPECT_FALSE(test::Shown(end, kCompleteContent + "/GetPanel"));
        EXPECT_FALSE(test::Shown(end, kShop));
        EXPECT_FALSE(test::Shown(end, "/Main Camera/ShopCamera"));

        // Saved on the way out: the next level, the balance in hand.
        EXPECT_EQ(end["state"], "MAIN_MENU");
        EXPECT_EQ(Comp(end, "/Managers/LevelManager", "LevelManager")["LevelIndex"], level + 1);
        EXPECT_EQ(save["LevelId"], level + 1);
        EXPECT_EQ(save["Balance"], test::Balance(end));
        EXPECT_EQ(save["TutorialMode"], 0) << "the first touch ended the tutorial";
        for (const Tab& t : kTabs) EXPECT_EQ(save[t.saveKey][0], 1) << t.name;
        p.save = save;
        p.menu = end;
    }
    RecordProperty("earned", earned);
    EXPECT_GT(earned, 5000) << "the twenty runs were worth little";
    fs::remove_all(data);
}

}  // namespace
