/*
 * Runs the game as a child process and turns what it leaves behind into JSON that tests can query.
 * RunScenario waits for the game to end and collects its output, exit code and state dump.
 * StartInBackground returns at once instead, and SaveWhenItSays can then poll the save file
 * through SaveDump. The lookups build on FindObject and FindComponent, which share one null value
 * for a miss.
 */
#include "tests/support/Scenario.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace test {

namespace fs = std::filesystem;

namespace {
// The lookups return references, so a miss needs an object that outlives the call.
const nlohmann::ordered_json kNull;
std::atomic<int> g_counter{0};

// Inside single quotes the shell takes everything literally except the quote itself, so that one
// is closed, escaped and reopened: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}
}  // namespace

ScenarioResult RunScenario(const std::string& script, const std::vector<std::string>& extraArgs,
                           const std::string& folderName) {
    ScenarioResult r;
    // The folder is not removed after the run, so a test can still read the files in it.
    r.folder = fs::temp_directory_path() /
               ("makirun-scenario-" + std::to_string(::getpid()) + "-" +
                std::to_string(g_counter++) + (folderName.empty() ? "" : "-" + folderName));
    fs::remove_all(r.folder);
    fs::create_directories(r.folder / "data");
    const fs::path scriptPath = r.folder / "script.json";
    // A script starting with a brace is the JSON itself; anything else is a file name under
    // scenarios. Leading white space would make inline JSON count as a file name.
    if (!script.empty() && script.front() == '{') {
        std::ofstream(scriptPath) << script;
    } else {
        fs::copy_file(fs::path(MAKIRUN_TEST_DIR) / "scenarios" / script, scriptPath);
        // A script may dump into folders of its own ("out/...").
    }
    std::string cmd = Quote(MAKIRUN_EXE) + " --headless --script " + Quote(scriptPath.string()) +
                      " --data-dir " + Quote((r.folder / "data").string()) + " --dump " +
                      Quote((r.folder / "dump.json").string());
    for (auto& a : extraArgs) cmd += " " + Quote(a);
    cmd += " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    // The output is read to its end first, since a child writing to a full pipe would block and
    // never exit.
    const int status = ::pclose(p);
    // -1 stands for a child that did not exit normally.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(r.folder / "dump.json");
    if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        // With exceptions off, malformed JSON gives a discarded value instead of throwing.
        r.dump = nlohmann::ordered_json::parse(ss.str(), nullptr, false);
    }
    return r;
}

// The result refers into dump, so the dump must outlive it; do not pass a temporary and keep the
// reference.
const nlohmann::ordered_json& FindObject(const nlohmann::ordered_json& dump,
                                         const std::string& path) {
    if (!dump.contains("objects")) return kNull;
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return o;
    return kNull;
}

const nlohmann::ordered_json& FindComponent(const nlohmann::ordered_json& dump,
                                            const std::string& path, const std::string& type) {
    const auto& o = FindObject(dump, path);
    // A missing object has no components to walk, so the null is passed on here.
    if (o.is_null()) return kNull;
    for (const auto& c : o["components"])
        if (c["type"] == type) return c;
    return kNull;
}

nlohmann::ordered_json ReadDump(const fs::path& file) {
    std::ifstream in(file);
    auto dump = nlohmann::ordered_json::parse(in, nullptr, false);
    // The failure is recorded but does not stop the test; the caller still gets the discarded
    // value.
    if (dump.is_discarded()) ADD_FAILURE() << "no readable dump in " << file;
    return dump;
}

nlohmann::ordered_json SaveDump(const fs::path& save) {
    const std::string cmd =
        std::string(MAKIRUN_BINARY_DIR) + "/makirun-save dump '" + save.string() + "' 2>&1";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int status = ::pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    return nlohmann::ordered_json::parse(out, nullptr, false);
}

// The exec in the command replaces the shell with the game, so the returned pid is the game's own
// and signals reach it directly. The caller has to wait for the process.
pid_t StartInBackground(const fs::path& script, const fs::path& data, const fs::path& log) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string cmd = "exec " + Quote(MAKIRUN_EXE) + " --headless --script " +
                                Quote(script.string()) + " --data-dir " + Quote(data.string()) +
                                " > " + Quote(log.string()) + " 2>&1";
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Tries up to 400 times with 50 ms between tries, so about 20 seconds plus the time the dumps
// take. Running out of tries gives a null value.
nlohmann::ordered_json SaveWhenItSays(const fs::path& save, const std::string& key, int value) {
    for (int i = 0; i < 400; ++i) {
        if (fs::exists(save)) {
            auto j = SaveDump(save);
            if (j.contains(key) && j[key] == value) return j;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

// An object absent from the dump counts as not shown.
bool Shown(const nlohmann::ordered_json& dump, const std::string& path) {
    const auto& o = FindObject(dump, path);
    return !o.is_null() && o["active"].get<bool>();
}

// Unlike Shown, this needs the object and its Text component to be in the dump.
std::string Text(const nlohmann::ordered_json& dump, const std::string& path) {
    return FindComponent(dump, path, "Text")["text"].get<std::string>();
}

int Balance(const nlohmann::ordered_json& dump) {
    return FindComponent(dump, "/Managers/CurrencyManager", "CurrencyManager")["balance"]
        .get<int>();
}

}  // namespace test
