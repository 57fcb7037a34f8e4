// Runs the game binary headless on a script in a fresh temporary folder and reads its dump.
#pragma once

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

}  // namespace test
