// The level bot's report over the shipped levels: the committed table stays true, the report
// flags exactly the levels that break the levels' curve, and a plan the bot found replays as a
// plain script for the very pay it reported.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FreshDir.h"
#include "tests/support/Scenario.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReportLevels = fs::path(MAKIRUN_SOURCE_CONTENT_DIR) / "levels";
const fs::path kExpectedReport = fs::path(MAKIRUN_TEST_DIR) / "scenarios" / "levels" / "report.txt";
// The same with every level's plan, which the play-through steers by.
const fs::path kExpectedPlans = fs::path(MAKIRUN_TEST_DIR) / "scenarios" / "levels" / "report.json";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ToolRun {
    int exitCode = -1;
    std::string out;
};

// makirun with `args`, its temp folder (where the bot keeps each level's data) under `dir`.
ToolRun RunMakirun(const std::string& args, const fs::path& dir) {
    const std::string cmd =
        "TMPDIR='" + dir.string() + "' '" + std::string(MAKIRUN_EXE) + "' " + args + " 2>/dev/null";
    ToolRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
    const int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct Row {
    std::string level;
    int idle = 0, best = 0, plates = 0;
};

TEST(LevelReport, MatchesTheCommittedTableAndFlagsEveryBreak) {
    const fs::path dir = test::FreshDir("level-report");
    const ToolRun r =
        RunMakirun("--headless --solve --json '" + (dir / "report.json").string() + "'", dir);
    EXPECT_EQ(r.out, ReadText(kExpectedReport))
        << "the levels or the bot changed: if the new table is right, write it to "
        << kExpectedReport << " and " << kExpectedPlans
        << " (build/makirun --headless --solve --json FILE) and to the README";
    EXPECT_EQ(ReadText(dir / "report.json"), ReadText(kExpectedPlans));

    // The rows, and the break lines after them.
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);  // header
    std::vector<Row> rows;
    std::set<std::string> flagged;
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        Row row;
        if (line.find(':') == std::string::npos &&
            (f >> row.level >> row.idle >> row.best >> row.plates))
            rows.push_back(row);
        else
            flagged.insert(line);
    }
    ASSERT_EQ(rows.size(), static_cast<size_t>(std::distance(fs::directory_iterator(kReportLevels),
                                                             fs::directory_iterator{})))
        << "one row a shipped level";
    // Worked out here from the rows, rule by rule: every break is flagged, nothing else is.
    std::set<std::string> breaks;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        auto has = [&](const std::string& what) {
            for (const std::string& l : flagged)
                if (l.starts_with(row.level + ": ") && l.find(what) != std::string::npos)
                    return breaks.insert(l), true;
            return false;
        };
        EXPECT_EQ(has("no more than idle play"), row.best <= row.idle) << row.level;
        EXPECT_EQ(has("reach the plates"), row.plates < 3) << row.level;
        EXPECT_EQ(has("a third below"), i > 0 && 3 * row.best < 2 * rows[i - 1].best) << row.level;
        if (i < 6) {
            EXPECT_FALSE(has("without steering")) << row.level << " needs steering";
        }
    }
    EXPECT_EQ(breaks, flagged);
    EXPECT_EQ(r.exitCode, flagged.empty() ? 0 : 1);
}

// The bot's plan for a level as a script: hold each lane from its along on, the bistro's sell
// button pressed where the bot pressed it.
TEST(LevelReport, APlanReplaysAsAScriptForThePayReported) {
    const fs::path dir = test::FreshDir("level-plan");
    const std::string level = (kReportLevels / "StartLevel03.json").string();
    const ToolRun r = RunMakirun(
        "--headless --solve --level '" + level + "' --json '" + (dir / "plan.json").string() + "'",
        dir);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto report = nlohmann::json::parse(ReadText(dir / "plan.json"))["levels"][0];
    ASSERT_GT(report["best"].get<int>(), report["idle"].get<int>());
    const std::string sell = "/Canvas/GameUI/Content/RestaurantParent/SellButton";
    const std::string sellSteps = R"({"waitFor": {"active": ")" + sell +
                                  R"("}, "timeout": 120}, {"click": ")" + sell + R"("},)";
    std::string s = R"({"dt": 0.0166667, "seed": 1, "steps": [
        {"waitFor": {"state": "MAIN_MENU"}, "timeout": 10},
        {"pointerDown": [0.5, 0.5]}, {"pointerUp": true},
        {"waitFor": {"state": "PLAY"}, "timeout": 2}, {"dump": "start.json"},)";
    const auto& plan = report["plan"];
    for (size_t i = 0; i < plan.size(); ++i) {
        if (static_cast<int>(i) == report["sellAfter"].get<int>()) s += sellSteps;
        s += R"({"waitFor": {"along": )" + plan[i][0].dump() + R"(}, "timeout": 60}, {"lane": )" +
             plan[i][1].dump() + "},";
    }
    if (report["sellAfter"].get<int>() >= static_cast<int>(plan.size())) s += sellSteps;
    s += R"({"waitFor": {"state": "END_GAME_COMPLETE"}, "timeout": 120}]})";
    auto run = test::RunScenario(s, {"--level", level}, "plan-replay");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.dump["state"], "END_GAME_COMPLETE");
    EXPECT_EQ(test::Balance(run.dump) - test::Balance(test::ReadDump(run.folder / "start.json")),
              report["best"].get<int>())
        << "the bot's play and its plan's script differ";
}

// The bot reads the track through its spline: the curved copy of a straight level (the same
// elements at the same along and lane, on an S) is played with the same plan for the same pay.
TEST(LevelReport, ACurvedCopyOfALevelIsPlayedAsTheStraightOneIs) {
    const fs::path dir = test::FreshDir("level-curved");
    auto solve = [&](const fs::path& level, const std::string& name) {
        const fs::path out = dir / (name + ".json");
        const ToolRun r = RunMakirun(
            "--headless --solve --level '" + level.string() + "' --json '" + out.string() + "'",
            dir);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return nlohmann::json::parse(ReadText(out))["levels"][0];
    };
    const auto straight = solve(kReportLevels / "StartLevel03.json", "straight");
    const auto curved = solve(
        fs::path(MAKIRUN_TEST_DIR) / "run" / "fixtures" / "curved_level" / "CurvedLevel03.json",
        "curved");
    EXPECT_EQ(curved["best"], straight["best"]);
    EXPECT_EQ(curved["plates"], straight["plates"]);
    EXPECT_EQ(curved["cube"], straight["cube"]);
    ASSERT_EQ(curved["plan"].size(), straight["plan"].size());
    for (size_t i = 0; i < curved["plan"].size(); ++i) {
        EXPECT_NEAR(curved["plan"][i][0].get<double>(), straight["plan"][i][0].get<double>(), 0.01);
        EXPECT_NEAR(curved["plan"][i][1].get<double>(), straight["plan"][i][1].get<double>(), 0.01);
    }
}

}  // namespace
