#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Debug.h"

int main(int argc, char** argv) {
    // Every test program works in a folder of its own: its data folder, so no test reads a
    // player's real save, and its temp folder (TMPDIR, which the games it starts inherit), so
    // whatever a test or its game leaves behind goes when the program ends. A failed run keeps
    // its files for a look; MAKIRUN_KEEP_TEST_FILES keeps them always (pictures to open, say).
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("makirun-test-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    fs::create_directories(root / "tmp");
    ::setenv("MAKIRUN_DATA_DIR", (root / "data").c_str(), 1);
    ::setenv("TMPDIR", (root / "tmp").c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    engine::Debug::SetEchoToStderr(std::getenv("MAKIRUN_TEST_LOG") != nullptr);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    if (rc != 0 || std::getenv("MAKIRUN_KEEP_TEST_FILES")) {
        std::fprintf(stderr, "test files kept in %s\n", root.c_str());
    } else {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    return rc;
}
