#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Scenario.h"

namespace {

namespace fs = std::filesystem;

// Every dump a run wrote (the final one and those its script asked for), by path within the
// run's folder, as text. The data folder is left out: it names the folder and the process.
std::map<std::string, std::string> DumpsOf(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const fs::path rel = fs::relative(e.path(), folder);
        if (!e.is_regular_file() || *rel.begin() == "data" || rel == "script.json") continue;
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        out[rel.string()] = text.str();
    }
    return out;
}

struct ReplayCase {
    std::string name;
    std::string script;
    std::vector<std::string> args;
};

// A replay is the script's input played again: it shows what happened only if the same input
// gives the same game, bodies, ragdoll and triggers included, to the last digit.
TEST(Replay, TheSameScriptPlaysTheSameGameTwice) {
    const std::vector<ReplayCase> cases = {
        {"kit_demo", "kit_demo.script.json", {"--scene", "kit_demo"}},
        {"StartLevel03",
         "levels/StartLevel03.skilled.script.json",
         {"--level", std::string(MAKIRUN_SOURCE_CONTENT_DIR) + "/levels/StartLevel03.json"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = test::RunScenario(c.script, c.args, c.name);
        auto second = test::RunScenario(c.script, c.args, c.name);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        ASSERT_EQ(second.exitCode, 0) << second.output;
        const auto a = DumpsOf(first.folder);
        const auto b = DumpsOf(second.folder);
        ASSERT_GE(a.size(), 2u) << "the final dump and the script's own";
        ASSERT_EQ(a.size(), b.size());
        for (const auto& [file, text] : a) {
            ASSERT_TRUE(b.count(file)) << file;
            if (text == b.at(file)) continue;
            size_t at = 0;
            while (at < text.size() && at < b.at(file).size() && text[at] == b.at(file)[at]) ++at;
            const size_t from = at < 200 ? 0 : at - 200;
            ADD_FAILURE() << file << " differs at byte " << at << ":\n"
                          << text.substr(from, 300) << "\n--- against ---\n"
                          << b.at(file).substr(from, 300);
        }
    }
}

}  // namespace
