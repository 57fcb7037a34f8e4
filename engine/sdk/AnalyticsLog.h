// AnalyticsLog: where the SDK stand-ins put the events the game reports.
//
// Nothing leaves the machine. Each event becomes one JSON object on its own line of
// analytics.jsonl in the data folder, fields always in this order:
//     {"time": 12.5, "sdk": "Tundrel", "event": "LevelStarted", "parameters": {"level": 3}}
// `time` is game time (Time::time), so a scripted headless run writes the same file every time;
// parameter maps are sorted by key. A line that cannot be written is a warning, never an error:
// analytics must not stop the game. The file is kept to two generations of at most kMaxBytes,
// as the log is: a line that would take it past that moves it to analytics.jsonl.1 (replacing
// the one before) and starts a fresh file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

using AnalyticsParameters = std::map<std::string, nlohmann::ordered_json>;

class AnalyticsLog {
public:
    static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{1} << 20;

    static std::filesystem::path File();
    // `extra` fields (an object) follow "parameters" on the line.
    static void Append(std::string_view sdk, std::string_view event,
                       const AnalyticsParameters& parameters,
                       const nlohmann::ordered_json& extra = nullptr);
};

}  // namespace engine
