// Runs the game binary headless on a script in a fresh temporary folder and reads its dump.
#pragma once

#include <sys/types.h>
#include <filesystem>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test {

struct ScenarioResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
    nlohmann::ordered_json dump;
    std::filesystem::path folder;  // holds the script, data/ and every dump written
};

// `script` is a file in tests/scenarios (copied) or, when it starts with '{', the script text.
ScenarioResult RunScenario(const std::string& script,
                           const std::vector<std::string>& extraArgs = {},
                           const std::string& folderName = "");

// The first object whose path matches, or null json.
const nlohmann::ordered_json& FindObject(const nlohmann::ordered_json& dump,
                                         const std::string& path);
// The first component of that type on the object at `path`, or null json.
const nlohmann::ordered_json& FindComponent(const nlohmann::ordered_json& dump,
                                            const std::string& path, const std::string& type);

// A dump the game wrote; one that is missing or damaged fails the test, naming the file, and
// reads as a discarded value.
nlohmann::ordered_json ReadDump(const std::filesystem::path& file);
// The save file as `makirun-save dump` prints it; a failing tool fails the test with its output.
nlohmann::ordered_json SaveDump(const std::filesystem::path& save);
// Starts the game headless on the script file `script` with the data folder `data`, in the
// background (output to `log`), for a test that stops it as a crash would.
pid_t StartInBackground(const std::filesystem::path& script, const std::filesystem::path& data,
                        const std::filesystem::path& log);
// The save (as SaveDump reads it) once its member `key` reads `value`, polled for up to 20 s
// while another process plays; null json when it never does.
nlohmann::ordered_json SaveWhenItSays(const std::filesystem::path& save, const std::string& key,
                                      int value);
// The object at `path` is in the dump and active.
bool Shown(const nlohmann::ordered_json& dump, const std::string& path);
// The text of the Text component at `path`.
std::string Text(const nlohmann::ordered_json& dump, const std::string& path);
// The player's balance, as the currency manager holds it.
int Balance(const nlohmann::ordered_json& dump);

}  // namespace test
