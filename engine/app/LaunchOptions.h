// LaunchOptions: what the command line asked for, readable by the rooms that act on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct LaunchOptions {
    static inline bool headless = false;
    // A level file to play instead of the authored level lists (test fixtures).
    static inline std::filesystem::path levelFile;
    static inline std::filesystem::path remoteConfigFile;
    static inline std::optional<uint32_t> seed;

    // Back to a launch with no flags (Engine::Reset).
    static void Reset() {
        headless = false;
        levelFile.clear();
        remoteConfigFile.clear();
        seed.reset();
    }
};

}  // namespace engine
