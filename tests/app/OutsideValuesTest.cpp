// Every reader of outside input that refuses a value quotes it shortened: a remote cost table of
// a million entries with one bad part, a megabyte-long preference key or a save's class name
// would otherwise be copied whole into makirun.log (and onto the screen) at every start. And a
// value cannot forge a line of its own: line breaks in it come out escaped.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/SaveJson.h"
#include "app/Script.h"
#include "core/SaveLoadManager.h"
#include "core/SaveRecord.h"
#include "economy/RemoteConfig.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FreshDir.h"
#include "tests/support/SampleSaves.h"

namespace fs = std::filesystem;

namespace {

// Long, and holding a line break that a log line must not take over.
std::string Filler(size_t bytes) {
    std::string s;
    while (s.size() < bytes) s += "ab\ncd,";
    return s;
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The save record with its class name replaced, length prefix and all.
std::vector<uint8_t> SaveOfClass(const std::string& name) {
    std::vector<uint8_t> bytes = Zanfor::SerializeSave(test::MidgameSave());
    const std::string cls(Zanfor::kSaveClassName);
    std::vector<uint8_t> old{static_cast<uint8_t>(cls.size())};
    old.insert(old.end(), cls.begin(), cls.end());
    auto at = std::search(bytes.begin(), bytes.end(), old.begin(), old.end());
    EXPECT_NE(at, bytes.end());
    std::vector<uint8_t> now;
    for (size_t n = name.size();; n >>= 7) {
        now.push_back(static_cast<uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
        if (n <= 0x7F) break;
    }
    now.insert(now.end(), name.begin(), name.end());
    const auto pos = at - bytes.begin();
    bytes.erase(at, at + static_cast<std::ptrdiff_t>(old.size()));
    bytes.insert(bytes.begin() + pos, now.begin(), now.end());
    return bytes;
}

class OutsideValuesTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = test::FreshDir("outside");
        engine::DataFolder::SetOverride(dir);
    }
    void TearDown() override {
        engine::DataFolder::SetOverride({});
        EngineTest::TearDown();
    }
    // The last line logged.
    std::string LastLine() const { return log.empty() ? std::string() : log.back(); }
    fs::path dir;
};

TEST_F(OutsideValuesTest, EveryRefusedValueIsQuotedShortenedOnOneLine) {
    const std::string big = Filler(1 << 20);
    struct Case {
        const char* reader;
        std::function<std::string()> message;  // the fault as the reader reports it
    };
    const std::vector<Case> cases = {
        {"remote cost table with a bad part",
         [&] {
             WriteText(dir / "remote-config.json",
                       nlohmann::json{{"_SushiCosts", "10,x" + big}}.dump());
             Zanfor::RemoteConfig::Initialize();
             return LastLine();
         }},
        {"remote setting of the wrong type",
         [&] {
             WriteText(dir / "remote-config.json",
                       nlohmann::json{{"_TrashInterstitial", big}}.dump());
             TundrelSDK::RemoteConfig::GetInstance().GetInt("_TrashInterstitial", 80);
             return LastLine();
         }},
        {"remote settings cut off in a string",
         [&] {
             WriteText(dir / "remote-config.json",
                       "{\"_SushiCosts\": \"" + std::string(1 << 20, 'x'));
             TundrelSDK::RemoteConfig::GetInstance().GetInt("_TrashInterstitial", 80);
             return LastLine();
         }},
        {"remote number beyond a double",
         [&] {
             WriteText(dir / "remote-config.json",
                       "{\"_TrashInterstitial\": 1" + std::string(100000, '0') + "e999}");
             TundrelSDK::RemoteConfig::GetInstance().GetInt("_TrashInterstitial", 80);
             return LastLine();
         }},
        {"preference key",
         [&] {
             WriteText(dir / "prefs.json", nlohmann::json{{big, "x"}}.dump());
             engine::PlayerPrefs::GetInt("Sound", 1);
             return LastLine();
         }},
        {"script key",
         [&] {
             try {
                 makirun::Script::Parse(
                     nlohmann::json{{big, 1}, {"steps", nlohmann::json::array()}}.dump(), "s.json",
                     dir);
             } catch (const makirun::ScriptError& e) {
                 return std::string(e.what());
             }
             return std::string();
         }},
        {"script game state",
         [&] {
             try {
                 makirun::Script::Parse(
                     nlohmann::json{{"steps", {{{"waitFor", {{"state", big}}}}}}}.dump(), "s.json",
                     dir);
             } catch (const makirun::ScriptError& e) {
                 return std::string(e.what());
             }
             return std::string();
         }},
        {"save's class name",
         [&] {
             const auto bytes = SaveOfClass(big);
             engine::WriteFileAtomic(dir / "save.dat", bytes.data(), bytes.size());
             Zanfor::SaveLoadManager::Reset();
             (void)Zanfor::SaveLoadManager::Load();
             return LastLine();
         }},
        {"save JSON member",
         [&] {
             try {
                 makirun::JsonToSave(nlohmann::ordered_json{{big, 1}});
             } catch (const makirun::SaveJsonError& e) {
                 return std::string(e.what());
             }
             return std::string();
         }},
        {"save JSON value",
         [&] {
             auto j = makirun::SaveToJson(test::MidgameSave());
             j["LevelId"] = big;
             try {
                 makirun::JsonToSave(j);
             } catch (const makirun::SaveJsonError& e) {
                 return std::string(e.what());
             }
             return std::string();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        log.clear();
        engine::Engine::Reset();
        const std::string m = c.message();
        ASSERT_FALSE(m.empty()) << "the value is refused";
        EXPECT_LT(m.size(), 400u) << m.substr(0, 400);
        EXPECT_NE(m.find("..."), std::string::npos) << m.substr(0, 400);
        EXPECT_EQ(m.find('\n'), std::string::npos) << m.substr(0, 400);
    }
}

TEST(ShortText, EscapesBreaksKeepsWholeCharactersAndCutsOnlyWhatIsLong) {
    struct Case {
        std::string in;
        size_t max;
        std::string out;
    };
    for (const Case& c : {
             Case{"plain", 60, "plain"},
             Case{"a\nb\tc\x1b", 60, "a\\nb\\tc\\u001b"},
             Case{"\xff ok \xc3", 60, "\xEF\xBF\xBD ok \xEF\xBF\xBD"},
             Case{"abcdef", 3, "abc..."},
             Case{"ab\xc3\xa9z", 3, "ab..."},  // é does not fit: cut before it, not inside it
             Case{"a\nb", 2, "a..."},          // nor inside an escape
             Case{"abc", 3, "abc"},
         }) {
        EXPECT_EQ(engine::ShortText(c.in, c.max), c.out) << c.in;
    }
}

}  // namespace
