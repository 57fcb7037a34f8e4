/*
 * Checks how RemoteConfig looks up integer and text settings in a JSON file, and what it logs when
 * it has to use the caller's default. The file is remote-config.json in the data folder unless
 * SetSourceFile names another. Tests write the file first and then query the single instance; the
 * fixture's captured log shows whether a lookup was quiet or gave a warning. The fixture removes
 * the file and clears the chosen source, so that no test sees another's settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sdk/RemoteConfig.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using TundrelSDK::RemoteConfig;
namespace fs = std::filesystem;

class RemoteConfigTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs::remove(DataFolder::File("remote-config.json"));
    }
    void TearDown() override {
        // The chosen source survives Engine::Reset, so it has to be cleared here or the next test
        // would read the wrong file.
        RemoteConfig::SetSourceFile({});
        fs::remove(DataFolder::File("remote-config.json"));
        EngineTest::TearDown();
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a lookup can read it.
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    int Warnings() const {
        int n = 0;
        for (auto t : logTypes) n += t == LogType::Warning;
        return n;
    }
};

TEST_F(RemoteConfigTest, NoFileGivesEveryDefaultQuietly) {
    auto& rc = RemoteConfig::GetInstance();
    EXPECT_EQ(rc.GetInt("_IgnoredInterstitial", 80), 80);
    EXPECT_EQ(rc.Get("_SushiCosts", "10,20"), "10,20");
    // A missing file in the default place is normal and logs nothing, unlike a missing file named
    // through SetSourceFile.
    EXPECT_TRUE(log.empty());
}

TEST_F(RemoteConfigTest, ValuesByTypeWithDefaultsForMissingKeysAndWrongTypes) {
    Write(DataFolder::File("remote-config.json"), R"({
        "_IgnoredInterstitial": 30, "_TrashInterstitial": "45", "_SushiCosts": "100,200,300",
        "negative": "-5", "spaced": " 7", "suffixed": "80s", "fraction": 8.5, "flag": true,
        "huge": 5000000000, "hugeText": "5000000000", "list": [1, 2], "empty": ""})");
    auto& rc = RemoteConfig::GetInstance();
    EXPECT_EQ(rc.GetInt("_IgnoredInterstitial", 80), 30);
    // Integers and text convert both ways when the whole value fits: the text "45" reads as 45,
    // and the number 30 reads as "30" below.
    EXPECT_EQ(rc.GetInt("_TrashInterstitial", 80), 45);
    EXPECT_EQ(rc.GetInt("negative", 1), -5);
    EXPECT_EQ(rc.GetInt("absent", 80), 80);
    EXPECT_EQ(rc.Get("_SushiCosts", ""), "100,200,300");
    EXPECT_EQ(rc.Get("_IgnoredInterstitial", ""), "30");
    EXPECT_EQ(rc.Get("empty", "x"), "");
    EXPECT_EQ(rc.Get("absent", "fallback"), "fallback");
    EXPECT_TRUE(log.empty());

    // Text must be an integer from end to end, so a leading space or a trailing letter is refused.
    // 5000000000 is above the 32-bit maximum of 2147483647, whether written as number or text.
    for (const char* key : {"spaced", "suffixed", "fraction", "flag", "huge", "hugeText", "list",
                            "_SushiCosts", "empty"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(rc.GetInt(key, 80), 80);
    }
    // Only integers are turned into text; a boolean or a fraction gives the default.
    EXPECT_EQ(rc.Get("flag", "d"), "d");
    EXPECT_EQ(rc.Get("fraction", "d"), "d");
    EXPECT_TRUE(Logged(R"(remote-config: "flag" is true, not a 32-bit integer; using 80)"));
    EXPECT_TRUE(Logged(R"(remote-config: "fraction" is 8.5, not a string; using "d")"));
}

TEST_F(RemoteConfigTest, DamagedFileGivesOneWarningNamingFileAndFault) {
    const fs::path file = DataFolder::File("remote-config.json");
    struct Case {
        const char* text;
        const char* fault;
    };
    // Remote settings are untrusted: a value nested fifty thousand deep once overflowed the stack.
    const std::string deep =
        "{\"_SushiCosts\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
    // Columns count from 1. The deep text has its first bracket at column 17, which is level 2
    // because the object itself is level 1; level 257 is therefore at column 17 + 255 = 272.
    for (const Case& c :
         {Case{R"({"_IgnoredInterstitial": 30,)", "line 1, column 29: syntax error"},
          Case{"[1, 2, 3]", "expected an object of settings, found array"},
          Case{"", "line 1, column 1: syntax error"},
          Case{deep.c_str(), "line 1, column 272: nesting deeper than 256 levels"},
          Case{R"({"_TrashInterstitial": 1e999})",
               "line 1, column 24: the number 1e999 is beyond the range"}}) {
        // The deep case is over 100000 characters long, so the trace shows only its start.
        SCOPED_TRACE(std::string(c.text).substr(0, 80));
        Write(file, c.text);
        // The instance has already read the previous case's file; the reset makes it read the new
        // one. The log is cleared afterwards so that log[0] belongs to this case.
        RemoteConfig::Reset();
        log.clear();
        logTypes.clear();
        auto& rc = RemoteConfig::GetInstance();
        // The first case holds a readable 30 before its fault, yet 80 is expected: nothing from a
        // damaged file is kept.
        EXPECT_EQ(rc.GetInt("_IgnoredInterstitial", 80), 80);
        EXPECT_EQ(rc.GetInt("_TrashInterstitial", 80), 80);
        EXPECT_EQ(rc.Get("_SushiCosts", "d"), "d");
        // Three lookups share one warning. The assertion is fatal because the checks below index
        // log[0].
        ASSERT_EQ(Warnings(), 1);
        EXPECT_EQ(log[0].rfind("remote-config: " + file.string() + ": ", 0), 0u) << log[0];
        EXPECT_NE(log[0].find(c.fault), std::string::npos) << log[0];
        EXPECT_TRUE(log[0].ends_with("; every setting takes its default")) << log[0];
    }
}

TEST_F(RemoteConfigTest, AWrongTypedValueIsPrintedShortened) {
    // With the object around them, 200 lists make 201 levels, under the limit of 256, so the file
    // parses and only the type is wrong. The message keeps the first 60 characters of the value.
    Write(DataFolder::File("remote-config.json"),
          "{\"_SushiCosts\": " + std::string(200, '[') + std::string(200, ']') + "}");
    EXPECT_EQ(RemoteConfig::GetInstance().GetInt("_SushiCosts", 80), 80);
    EXPECT_TRUE(Logged("remote-config: \"_SushiCosts\" is " + std::string(60, '[') +
                       "..., not a 32-bit integer; using 80"));
}

TEST_F(RemoteConfigTest, SourceFileOverridesTheDataFolder) {
    Write(DataFolder::File("remote-config.json"), R"({"_IgnoredInterstitial": 30})");
    const fs::path other = DataFolder::File("elsewhere.json");
    Write(other, R"({"_IgnoredInterstitial": 0})");
    auto& rc = RemoteConfig::GetInstance();
    EXPECT_EQ(rc.GetInt("_IgnoredInterstitial", 80), 30);

    RemoteConfig::SetSourceFile(other);
    // The reference obtained earlier sees the new source at once, and a stored 0 counts as a
    // value, not as a missing key.
    EXPECT_EQ(rc.GetInt("_IgnoredInterstitial", 80), 0);
    Engine::Reset();  // the choice is the command line's; it outlives a reset
    EXPECT_EQ(RemoteConfig::GetInstance().GetInt("_IgnoredInterstitial", 80), 0);

    // A file named on the command line that is not there is worth a warning.
    RemoteConfig::SetSourceFile(DataFolder::File("missing.json"));
    // The data folder still holds 30, but a named file that cannot be read does not fall back to
    // it.
    EXPECT_EQ(rc.GetInt("_IgnoredInterstitial", 80), 80);
    EXPECT_TRUE(Logged("remote-config: cannot read " + DataFolder::File("missing.json").string()));

    RemoteConfig::SetSourceFile({});
    EXPECT_EQ(rc.GetInt("_IgnoredInterstitial", 80), 30);
    // The fixture removes only remote-config.json, so this file is deleted here.
    fs::remove(other);
}
