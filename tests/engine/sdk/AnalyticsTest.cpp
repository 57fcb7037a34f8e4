/*
 * Drives two analytics front ends, SocialSDK::AppEvents and TundrelSDK::Tundrel, and compares the
 * log file they share with the exact text expected. Each call appends one JSON object on its own
 * line, so the order of calls is the order of lines. The fixture deletes the file around each
 * test, because the log outlives an engine reset and leftover lines would break the comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/sdk/AppEvents.h"
#include "engine/sdk/Tundrel.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using Json = nlohmann::ordered_json;

class AnalyticsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::remove(AnalyticsLog::File());
    }
    void TearDown() override {
        std::filesystem::remove(AnalyticsLog::File());
        EngineTest::TearDown();
    }
    // A file that does not exist gives an empty list, because getline fails at once on a stream
    // that did not open.
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        std::ifstream in(AnalyticsLog::File());
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
};

TEST_F(AnalyticsTest, LevelAndAppEventsAreAppendedAsOrderedJsonLines) {
    SocialSDK::AppEvents::SetAdvertiserTrackingEnabled(true);
    EXPECT_FALSE(SocialSDK::AppEvents::IsInitialized());
    bool completed = false;
    // The callback has to run before Init returns, as completed is checked straight after. Init's
    // line is expected ahead of ActivateApp's, so Init must log before it calls back.
    SocialSDK::AppEvents::Init([&] {
        completed = true;
        SocialSDK::AppEvents::ActivateApp();
    });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(SocialSDK::AppEvents::IsInitialized());

    Frames(30);  // events carry game time
    TundrelSDK::Tundrel::LevelCompleted(12);
    SocialSDK::AppEvents::LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                                      {{"fb_level", "Level 12"}});
    TundrelSDK::Tundrel::LevelStarted(13, {{"mode", "loop"}});
    TundrelSDK::Tundrel::LevelFailed(13);
    SocialSDK::AppEvents::LogAppEvent("ads_show");
    // Parameters are expected sorted by key: passed as b, a, they come out as a, b. The 2.5
    // becomes a valueToSum field after them, which events logged without a value lack.
    SocialSDK::AppEvents::LogAppEvent("purchase", 2.5f, {{"b", 1}, {"a", "x"}});

    // No frame runs after the events, so the current time still equals the time stamped on them.
    const float t = Time::time;
    const std::vector<std::string> expected = {
        R"({"time":0.0,"sdk":"Social","event":"SetAdvertiserTrackingEnabled","parameters":{"enabled":true}})",
        R"({"time":0.0,"sdk":"Social","event":"Init","parameters":{}})",
        R"({"time":0.0,"sdk":"Social","event":"ActivateApp","parameters":{}})",
        Json{{"time", t},
             {"sdk", "Tundrel"},
             {"event", "LevelCompleted"},
             {"parameters", {{"level", 12}}}}
            .dump(),
        Json{{"time", t},
             {"sdk", "Social"},
             {"event", "fb_mobile_level_achieved"},
             {"parameters", {{"fb_level", "Level 12"}}}}
            .dump(),
        Json{{"time", t},
             {"sdk", "Tundrel"},
             {"event", "LevelStarted"},
             {"parameters", {{"level", 13}, {"mode", "loop"}}}}
            .dump(),
        Json{{"time", t},
             {"sdk", "Tundrel"},
             {"event", "LevelFailed"},
             {"parameters", {{"level", 13}}}}
            .dump(),
        Json{{"time", t}, {"sdk", "Social"}, {"event", "ads_show"}, {"parameters", Json::object()}}
            .dump(),
        Json{{"time", t},
             {"sdk", "Social"},
             {"event", "purchase"},
             {"parameters", {{"a", "x"}, {"b", 1}}},
             {"valueToSum", 2.5}}
            .dump(),
    };
    EXPECT_GT(t, 0.4f);
    EXPECT_EQ(Lines(), expected);

    // A new run appends; a reset leaves the SDK uninitialised again.
    Engine::Reset();
    EXPECT_FALSE(SocialSDK::AppEvents::IsInitialized());
    TundrelSDK::Tundrel::LevelStarted(1);
    // Nine lines were expected before the reset, so ten now.
    EXPECT_EQ(Lines().size(), expected.size() + 1);
}
