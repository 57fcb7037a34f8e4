// Options: the command line of makirun.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace makirun {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool bench = false;
    bool benchRender = false;
    bool solve = false;
    std::string dataDir;
    std::string script;
    std::string dump;
    std::string content;
    std::string level;
    std::string scene;
    std::string remoteConfig;
    std::string record;
    std::string replay;
    std::string screenshot;
    std::string json;  // --solve's report as JSON
    std::optional<float> screenshotAt;
    // Optional because 0 is a valid seed and must differ from none given.
    std::optional<uint32_t> seed;

    // Throws UsageError naming the bad flag.
    static Options Parse(const std::vector<std::string>& args);
    static const char* HelpText();
};

// Also thrown by Boot::Start, for a level or scene that cannot be used.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace makirun
