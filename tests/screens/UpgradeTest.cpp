// The two upgrades in the real game: their buttons placed on the game's canvas as the main menu
// will hold them, pressed by a pointer, paying from the real balance and writing the real save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SaveLoadManager.h"
#include "economy/CurrencyManager.h"
#include "economy/RemoteConfig.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/StateDump.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticBackend.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/ui/EventSystem.h"
#include "run/Piece.h"
#include "run/PlayerController.h"
#include "screens/UpgradeButton.h"
#include "screens/UpgradeManager.h"
#include "tests/support/GameTest.h"

using namespace Zanfor;
namespace fs = std::filesystem;

namespace {

class UpgradeTest : public test::GameTest {
protected:
    // The game with both buttons under its canvas, set up by the real start-up; `remote` is the
    // publisher's settings, read as the loading scene reads them.
    void BootWithButtons(const std::string& remote = "") {
        if (!remote.empty()) {
            std::ofstream(dataDir / "remote-config.json") << remote;
            TundrelSDK::RemoteConfig::Reset();
            RemoteConfig::Initialize();
        }
        audio = &engine::AudioBackend::Use(std::make_unique<engine::RecordingAudioBackend>());
        haptics = &engine::Haptics::Use(std::make_unique<engine::RecordingHapticBackend>());
        Boot(false);
        engine::Transform& canvas = engine::Scene::Current().Find("/Canvas")->transform();
        size = &Place("SizeUpgradeButton", canvas, -245.0f);
        income = &Place("IncomeUpgradeButton", canvas, 245.0f);
        UpgradeManager::Instance()._upgradeButtons = {size, income};
        Frames(3);
        ASSERT_EQ(GameManager::Instance().currentGameState, GameState::MAIN_MENU);
        stats = GameManager::Instance().Stats.get();
    }
    UpgradeButton& Place(const char* prefab, engine::Transform& canvas, float x) {
        auto asset = engine::AssetDatabase::Instance().Find<engine::Prefab>(prefab);
        EXPECT_TRUE(asset) << prefab;
        engine::GameObject& go = engine::Instantiate(*asset, &canvas);
        go.GetComponent<engine::RectTransform>()->anchoredPosition = {x, -400.0f};
        return *go.GetComponent<UpgradeButton>();
    }
    // A player's tap on the button, through the pointer.
    void Tap(UpgradeButton& b) {
        glm::vec2 at;
        ASSERT_TRUE(engine::EventSystem::ScreenCenter(b.gameObject(), at));
        engine::Input::FeedPointerDown(at);
        Frames(1);
        engine::Input::FeedPointerUp(at);
        Frames(1);
    }
    // Sets the balance as a loaded record would (no save).
    void Balance(int32_t amount) {
        auto record = std::make_shared<PlayerStats>(*stats);
        record->Balance = amount;
        CurrencyManager::Instance().OnStatsLoaded(record);
    }
    int32_t Money() const { return CurrencyManager::Instance().balance; }
    static std::string Shown(const UpgradeButton& b) {
        return b._costText->text + (b._button->IsInteractable() ? " on" : " off");
    }

    UpgradeButton* size = nullptr;
    UpgradeButton* income = nullptr;
    PlayerStats* stats = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
    engine::RecordingHapticBackend* haptics = nullptr;
};

// A new player: both upgrades cost 200 at level 1; 199 is not enough (nothing happens on a tap,
// not even a sound), 200 is.
TEST_F(UpgradeTest, AFreshPlayerSeesTwoHundredAndNeedsExactlyThat) {
    BootWithButtons();
    EXPECT_EQ(size->_levelText->text, "Level 1");
    EXPECT_EQ(income->_levelText->text, "Level 1");
    struct Case {
        int32_t balance;
        const char* shown;
    };
    for (Case c : {Case{199, "200 off"}, Case{200, "200 on"}, Case{199, "200 off"}}) {
        Balance(c.balance);
        EXPECT_EQ(Shown(*size), c.shown) << c.balance;
        EXPECT_EQ(Shown(*income), c.shown) << c.balance;
        EXPECT_EQ(size->_cost, 200);
    }
    fs::remove(SaveFile());
    audio->Clear();
    Tap(*size);
    Tap(*income);
    EXPECT_EQ(Money(), 199);
    EXPECT_EQ(stats->PlayerStartSize, 1.0f);
    EXPECT_EQ(stats->SushiValue, 1);
    EXPECT_TRUE(audio->Plays().empty());
    EXPECT_FALSE(fs::exists(SaveFile()));
    // The manager itself refuses too little money, whatever the caller passes.
    UpgradeManager::Instance().IncomeUpgrade(200);
    EXPECT_EQ(stats->SushiValue, 1);
}

// Buying with exactly the cost leaves 0, raises the upgrade's value in the record and where the
// run reads it, sounds and buzzes once, shows the next level's cost at once and is saved with
// the new level.
TEST_F(UpgradeTest, BuyingWithExactlyTheCostLeavesNothingAndSavesTheNewLevel) {
    for (bool roll : {true, false}) {
        SCOPED_TRACE(roll ? "size" : "income");
        BootWithButtons();
        PlayerController& runner = *PlayerController::Instance;
        const float rollBefore = runner._playerSize;
        Balance(200);
        fs::remove(SaveFile());
        audio->Clear();
        haptics->played.clear();
        Tap(roll ? *size : *income);
        EXPECT_EQ(Money(), 0);
        EXPECT_EQ(stats->PlayerStartSize, roll ? 1.25f : 1.0f);
        EXPECT_EQ(stats->SushiValue, roll ? 1 : 2);
        EXPECT_EQ(Piece::SushiValue, stats->SushiValue);
        EXPECT_EQ(runner._playerSize, rollBefore + (roll ? 0.25f : 0.0f))
            << "the runner on the menu grows at once";
        RunFor(0.3f);
        if (roll) {
            EXPECT_FLOAT_EQ(runner.rice->localScale().z, rollBefore + 0.25f);
        }
        const auto plays = audio->Plays();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].clip, "ButtonEnter");
        EXPECT_EQ(haptics->Names(), std::vector<std::string>{"ImpactLight"});
        UpgradeButton& bought = roll ? *size : *income;
        UpgradeButton& other = roll ? *income : *size;
        EXPECT_EQ(Shown(bought), "300 off");
        EXPECT_EQ(bought._levelText->text, "Level 2");
        EXPECT_EQ(Shown(other), "200 off");
        const std::optional<Save> saved = SaveLoadManager::Load();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->Balance, 0);
        EXPECT_EQ(saved->PlayerStartSize, stats->PlayerStartSize);
        EXPECT_EQ(saved->SushiValue, stats->SushiValue);
        // The dump carries the button's declared fields.
        bool dumped = false;
        const engine::Json dump = engine::StateDump::Capture();
        for (const auto& o : dump["objects"])
            for (const auto& c : o["components"])
                if (c["type"] == "UpgradeButton" && o["path"] == bought.gameObject().Path()) {
                    dumped = true;
                    EXPECT_EQ(c["_cost"], 300);
                    EXPECT_EQ(c["_upgradeType"], roll ? "Sushi" : "Income");
                    EXPECT_EQ(c["levelIndex"], 1);
                }
        EXPECT_TRUE(dumped);
        TearDown();
        SetUp();
    }
}

// Nine purchases climb the default tables from 200 to 1000 (5,400 each); then the income upgrade
// stands at a sushi value of 10 and the roll at 3.25, both show "Max." and cannot be pressed.
TEST_F(UpgradeTest, TheNinthPurchaseReachesMaxAndNothingMoreCanBeBought) {
    BootWithButtons();
    Balance(2 * 5400 + 7);
    std::vector<std::string> costs;
    for (int i = 0; i < 9; ++i) {
        costs.push_back(size->_costText->text);
        Tap(*size);
        Tap(*income);
    }
    EXPECT_EQ(costs, (std::vector<std::string>{"200", "300", "400", "500", "600", "700", "800",
                                               "900", "1000"}));
    EXPECT_EQ(Money(), 7);
    EXPECT_EQ(stats->SushiValue, 10);
    EXPECT_EQ(stats->PlayerStartSize, 3.25f);
    for (UpgradeButton* b : {size, income}) {
        EXPECT_EQ(Shown(*b), "Max. off");
        EXPECT_EQ(b->_cost, 0);
        EXPECT_EQ(b->_levelText->text, "Level 10");
        EXPECT_FALSE(b->_coinIcon->gameObject().activeSelf()) << "no coin beside \"Max.\"";
    }
    Balance(5000);
    Tap(*size);
    Tap(*income);
    EXPECT_EQ(Money(), 5000);
    EXPECT_EQ(stats->SushiValue, 10);
}

// Tables from the publisher's settings, each read for its own upgrade. A -1 entry makes the next
// step free while the button keeps its look (it may still show the last price); a table that
// ends without a 0 ends all the same; a table left out keeps the built-in costs.
TEST_F(UpgradeTest, RemoteTablesPriceEachUpgradeOnItsOwn) {
    struct Case {
        const char* remote;
        int32_t balance;
        // Per tap on the size button: the balance after it and what the button shows.
        std::vector<std::pair<int32_t, std::string>> taps;
        std::string incomeShows;
    };
    const Case cases[] = {
        {R"({"_SushiCosts": "50,-1,0"})", 100, {{50, "50 on"}, {50, "Max. off"}}, "200 off"},
        {R"({"_SushiCosts": "10,0"})", 100, {{90, "Max. off"}}, "200 off"},
        {R"({"_SushiCosts": "30", "_IncomeCosts": "40,0"})", 100, {{70, "Max. off"}}, "40 on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        BootWithButtons(c.remote);
        Balance(c.balance);
        float size0 = stats->PlayerStartSize;
        for (const auto& [after, shown] : c.taps) {
            Tap(*size);
            EXPECT_EQ(Money(), after);
            EXPECT_EQ(Shown(*size), shown);
            EXPECT_EQ(stats->PlayerStartSize, size0 += 0.25f);
        }
        EXPECT_EQ(Shown(*income), c.incomeShows);
        TearDown();
        SetUp();
    }
}

// A button slot left empty and a button missing its price label are reported at start-up with
// file, object and field; the complete button still sells.
TEST_F(UpgradeTest, AButtonMissingAPartIsReportedAndTheOthersWork) {
    Boot(false);
    engine::Transform& canvas = engine::Scene::Current().Find("/Canvas")->transform();
    UpgradeButton& broken = Place("SizeUpgradeButton", canvas, -245.0f);
    broken._costText = nullptr;
    income = &Place("IncomeUpgradeButton", canvas, 245.0f);
    UpgradeManager::Instance()._upgradeButtons = {&broken, nullptr, income};
    Frames(3);
    EXPECT_TRUE(
        Logged("screens: scenes/game.json: /Canvas/SizeUpgradeButton: "
               "UpgradeButton._costText: not set; the screen goes on without this element"));
    EXPECT_TRUE(
        Logged(": /Managers/UpgradeManager: UpgradeManager._upgradeButtons[1]: not set; "
               "that upgrade cannot be bought"));
    stats = GameManager::Instance().Stats.get();
    Balance(500);
    Tap(broken);
    EXPECT_EQ(stats->PlayerStartSize, 1.25f) << "it still sells, with nothing to show the price";
    Tap(*income);
    EXPECT_EQ(stats->SushiValue, 2);
    EXPECT_EQ(Money(), 100);
}

}  // namespace
