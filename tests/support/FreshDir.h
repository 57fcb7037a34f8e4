// A fresh, empty folder of the test's own under the test temp folder, named after `name` and the
// process, so parallel test programs never share one.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>

#include <filesystem>
#include <string>

namespace test {

inline std::filesystem::path FreshDir(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / fmt::format("makirun-{}-{}", name, getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace test
