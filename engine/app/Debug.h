// Debug: the developer log.
//
// Every line goes to stderr, to makirun.log in the data folder once one is opened, and to the
// log-message event (message, stack trace, severity) that the on-screen console listens to.
// Module prefixes are the caller's business ("save: ...", "content: ...").
//
// The file is appended to from start to start, so it is kept to two generations of at most
// kLogFileBytes each: a line that would take it past that moves it to makirun.log.1 (replacing
// the one before) and starts a fresh file. A level writes about 200 bytes, so the two hold
// thousands of levels; a runaway session cannot fill the disk.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
std::string_view LogTypeName(LogType t);

class Debug {
public:
    static void Log(std::string_view message) { Write(LogType::Log, message); }
    static void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
    static void LogError(std::string_view message) { Write(LogType::Error, message); }
    static void LogAssertion(std::string_view message) { Write(LogType::Assert, message); }
    static void LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});
    // A fault the person running the game must hear of, even where the echo is off: an error
    // line that always reaches stderr, and the alert event the window shows on screen.
    static void Alert(std::string_view message);

    static constexpr std::uintmax_t kLogFileBytes = std::uintmax_t{1} << 20;

    // Opens (appends to) the log file; an empty path closes it. `maxBytes` is for tests.
    static void SetLogFile(const std::string& path, std::uintmax_t maxBytes = kLogFileBytes);
    // Headless tests keep stderr quiet; the file and the event still get every line.
    static void SetEchoToStderr(bool on);

    // (message, stack trace, severity)
    static Event<const std::string&, const std::string&, LogType>& logMessageReceived();
    static Event<const std::string&>& alertRaised();
    // The last few alerts, oldest first: a window that opens after start-up's faults were
    // raised still shows them.
    static const std::vector<std::string>& RecentAlerts();
    static void ClearRecentAlerts();
};

}  // namespace engine
