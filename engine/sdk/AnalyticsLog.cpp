/*
 * Builds one JSON line per event, rotates the file if needed, then appends. The file is opened and
 * closed on every call, so no stream is kept between events.
 */
#include "engine/sdk/AnalyticsLog.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/app/Debug.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Time.h"

namespace engine {

std::filesystem::path AnalyticsLog::File() {
    return DataFolder::File("analytics.jsonl");
}

void AnalyticsLog::Append(std::string_view sdk, std::string_view event,
                          const AnalyticsParameters& parameters,
                          const nlohmann::ordered_json& extra) {
    nlohmann::ordered_json line;
    line["time"] = Time::time;
    line["sdk"] = sdk;
    line["event"] = event;
    line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) line["parameters"][key] = value;
    // These are assigned last, so an extra field named like an earlier one, such as "sdk",
    // replaces its value. A null `extra` adds nothing.
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it) line[it.key()] = it.value();

    const std::filesystem::path path = File();
    const std::string text = line.dump() + '\n';
    RotateForAppend(path, text.size(), kMaxBytes);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    // Flushing before the test makes a failed buffered write show up in the stream state.
    out.flush();
    if (!out)
        Debug::LogWarning(
            fmt::format("analytics: cannot write {}: {}", path.string(), std::strerror(errno)));
}

}  // namespace engine
