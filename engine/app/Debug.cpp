#include "engine/app/Debug.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/time/Engine.h"

namespace engine {

namespace {
std::FILE* g_file = nullptr;
std::string g_filePath;
std::uintmax_t g_fileBytes = 0;  // what the file holds, as far as this process knows
std::uintmax_t g_fileCap = Debug::kLogFileBytes;
bool g_echo = true;
// As many as the window's alert strip shows at once.
constexpr size_t kRecentAlerts = 3;
std::vector<std::string> g_recentAlerts;
[[maybe_unused]] const bool g_alertsResetHooked =
    (Engine::AddResetHook(&Debug::ClearRecentAlerts), true);
}  // namespace

std::string_view LogTypeName(LogType t) {
    switch (t) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

Event<const std::string&, const std::string&, LogType>& Debug::logMessageReceived() {
    static Event<const std::string&, const std::string&, LogType> event;
    return event;
}

void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    // Plain messages go out as they are; the other severities say what they are.
    const std::string line = type == LogType::Log
                                 ? std::string(message)
                                 : fmt::format("[{}] {}", LogTypeName(type), message);
    if (g_echo) std::fprintf(stderr, "%s\n", line.c_str());
    if (g_file) {
        const std::uintmax_t bytes = line.size() + 1;
        if (g_fileBytes > 0 && g_fileBytes + bytes > g_fileCap) {
            // A file that cannot be moved is counted afresh rather than tried at every line.
            if (RotateForAppend(g_filePath, bytes, g_fileCap, g_fileBytes)) {
                std::fclose(g_file);
                g_file = std::fopen(g_filePath.c_str(), "a");
            }
            g_fileBytes = 0;
        }
        if (g_file) {
            std::fprintf(g_file, "%s\n", line.c_str());
            std::fflush(g_file);
            g_fileBytes += bytes;
        }
    }
    static thread_local int depth = 0;
    // A listener that logs must not recurse for ever.
    if (depth > 2) return;
    ++depth;
    std::string msg(message), trace(stackTrace);
    logMessageReceived().Invoke(msg, trace, type);
    --depth;
}

Event<const std::string&>& Debug::alertRaised() {
    static Event<const std::string&> event;
    return event;
}

void Debug::Alert(std::string_view message) {
    if (!g_echo)
        std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(LogType::Error).data(),
                     static_cast<int>(message.size()), message.data());
    Write(LogType::Error, message);
    const std::string msg(message);
    std::vector<std::string>& recent = g_recentAlerts;
    if (recent.size() >= kRecentAlerts) recent.erase(recent.begin());
    recent.push_back(msg);
    alertRaised().Invoke(msg);
}

const std::vector<std::string>& Debug::RecentAlerts() {
    return g_recentAlerts;
}

void Debug::ClearRecentAlerts() {
    g_recentAlerts.clear();
}

void Debug::SetLogFile(const std::string& path, std::uintmax_t maxBytes) {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    g_filePath = path;
    g_fileCap = maxBytes;
    g_fileBytes = 0;
    if (path.empty()) return;
    g_file = std::fopen(path.c_str(), "a");
    std::error_code ec;
    if (g_file) g_fileBytes = std::filesystem::file_size(path, ec);
    if (ec) g_fileBytes = 0;
    // A folder that takes no files would otherwise lose every line without a word.
    if (!path.empty() && !g_file)
        std::fprintf(stderr, "log: cannot open %s: %s; log lines go to stderr only\n", path.c_str(),
                     std::strerror(errno));
}

void Debug::SetEchoToStderr(bool on) {
    g_echo = on;
}

}  // namespace engine
