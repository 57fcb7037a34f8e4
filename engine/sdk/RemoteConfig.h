// RemoteConfig: the publisher SDK's remote settings, as a local stand-in that reads a file.
//
// The settings are one JSON object in remote-config.json in the data folder, or in the file
// given with --remote-config (SetSourceFile). They are read on first use and kept until the
// source changes or the engine resets. Callers always get an answer:
//   - no file: every caller gets its default (a missing --remote-config file is a warning);
//   - a damaged file (not JSON, or not an object): one warning naming the file and the fault,
//     then defaults;
//   - a missing key: the default;
//   - Get: a string as it is, an integer as its decimal text; anything else is the wrong type;
//   - GetInt: an integer in 32-bit range, or a string that is wholly one ("80", "-5"; not
//     " 80", "80s" or "8.0"), since remote consoles often store numbers as text; anything
//     else is the wrong type;
//   - the wrong type: the default, with a warning naming key, value and default.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace TundrelSDK {

class RemoteConfig {
public:
    static RemoteConfig& GetInstance();

    std::string Get(const std::string& key, const std::string& defaultValue);
    int GetInt(const std::string& key, int defaultValue);

    // The --remote-config file; empty goes back to remote-config.json in the data folder. Like
    // --data-dir, the choice outlives Engine::Reset.
    static void SetSourceFile(std::filesystem::path path);
    static std::filesystem::path SourceFile();
    // Forgets what was read; the next Get reads the source again.
    static void Reset();

private:
    void EnsureLoaded();
    const nlohmann::ordered_json* Find(const std::string& key);

    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    bool loaded_ = false;
};

}  // namespace TundrelSDK
