#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/Debug.h"

int main(int argc, char** argv) {
    // Every test program gets its own data folder, so no test reads a player's real save.
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("makirun-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ::setenv("MAKIRUN_DATA_DIR", dir.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    platform::Debug::SetEchoToStderr(std::getenv("MAKIRUN_TEST_LOG") != nullptr);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return rc;
}
