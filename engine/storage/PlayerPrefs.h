// PlayerPrefs: stored preferences, 32-bit integers by key, in prefs.json in the data folder.
//
// Every set writes the whole file atomically, so a preference survives a forced stop. A file
// that cannot be read is moved aside (prefs.json.corrupt-<UTC time>) with a log line and the
// defaults are used; nothing is deleted.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Forgets what was read, so the next access reads the file again (a restart, in tests).
    static void Reset();
    static const std::map<std::string, int32_t, std::less<>>& All();
};

// "20261223T024501Z": the suffix of files moved aside.
std::string UtcStamp();
// Moves a damaged file aside as <name>.corrupt-<UTC time>; returns the new path, empty on failure.
std::string Quarantine(const std::string& path);

}  // namespace engine
