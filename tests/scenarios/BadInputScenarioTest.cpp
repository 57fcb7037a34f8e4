// A level the game cannot play ends a headless run with the fault on stderr and a non-zero exit,
// instead of leaving the run in the menu until a script times out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/FreshDir.h"
#include "tests/support/Scenario.h"

namespace fs = std::filesystem;

TEST(RefusedLevel, IsReportedWithItsFaultAndTheRunFails) {
    const fs::path dir = test::FreshDir("refused-levels");
    const struct {
        const char* name;
        const char* text;  // nullptr: a directory
        const char* fault;
    } cases[] = {
        {"Broken.json", "{\"name\": \"Broken\",", "malformed JSON at line 1"},
        {"Array.json", "[1, 2]", "a prefab must be one object node"},
        {"Folder.json", nullptr, "is a directory"},
        {"Unknown.json", R"({"name": "Unknown", "components": [{"type": "Wobbler"}]})",
         "unknown component \"Wobbler\""},
        {"Bare.json", R"({"name": "Bare"})", "has no level component"},
    };
    for (const auto& c : cases) {
        const fs::path level = dir / c.name;
        if (c.text)
            std::ofstream(level) << c.text;
        else
            fs::create_directory(level);
        const auto r =
            test::RunScenario(R"({"steps": [{"waitFor": {"state": "PLAY"}, "timeout": 5}]})",
                              {"--level", level.string()});
        EXPECT_NE(r.exitCode, 0) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find(c.fault), std::string::npos) << c.name << "\n" << r.output;
        EXPECT_EQ(r.output.find("timed out"), std::string::npos) << c.name << "\n" << r.output;
    }
    fs::remove_all(dir);
}
