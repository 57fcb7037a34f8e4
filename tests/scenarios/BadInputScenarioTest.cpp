// A level the game cannot play ends a headless run with the fault on stderr and a non-zero exit,
// instead of leaving the run in the menu until a script times out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
        {"Tower.json", "", "2000000000 cubes is more than a tower takes (1000)"},
    };
    // A shipped level whose tower asks for two billion cubes: refused, not built for ever.
    std::ifstream shipped(fs::path(MAKIRUN_SOURCE_CONTENT_DIR) / "levels/StartLevel03.json");
    std::string towering{std::istreambuf_iterator<char>(shipped), {}};
    const std::string placed = R"({"prefab": "LevelEnd",)";
    ASSERT_NE(towering.find(placed), std::string::npos);
    towering.replace(
        towering.find(placed), placed.size(),
        R"({"prefab": "LevelEnd", "set": {"LevelEndController.cubeCount": 2000000000},)");
    for (const auto& c : cases) {
        const fs::path level = dir / c.name;
        if (c.text)
            std::ofstream(level) << (std::string(c.name) == "Tower.json" ? towering : c.text);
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
