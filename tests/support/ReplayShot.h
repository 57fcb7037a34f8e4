// Pictures of the real game binary: a script replayed offscreen (`--replay … --screenshot … --at`),
// the PNG read back with rows from the top, as it is stored. For tests that judge what a player
// would see at a moment of play.
#pragma once

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "tests/support/Pixels.h"

namespace test {

struct Shot {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    Rgb At(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    // Pixels of [x0, x1) × [y0, y1) for which `is` holds.
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F&& is) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
                if (is(At(x, y))) ++n;
        return n;
    }
};

// Pixels of the region for which `is` holds.
template <class F>
int In(const Shot& s, Box b, F&& is) {
    return s.Count(b.x0, b.y0, b.x1, b.y1, is);
}

// What a picture needs in the data folder before the game starts (a save, say).
using PrepareData = std::function<void(const std::filesystem::path& data)>;

// Runs the game binary offscreen in a fresh data folder (named after `name`, filled by `prepare`)
// with `flags`, and pictures game time `at`. A failed run or a missing picture fails the test and
// gives an empty shot.
inline Shot GameShot(const std::string& name, const std::string& flags, float at,
                     const PrepareData& prepare = {}) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / fmt::format("makirun-{}-{}-{}", name, getpid(), at);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    if (prepare) prepare(dir / "data");
    const fs::path png = dir / "shot.png";
    const std::string cmd = fmt::format(
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "
        "LP_NUM_THREADS=2 '{}' --data-dir '{}' {} --screenshot '{}' --at {} > '{}' 2>&1",
        MAKIRUN_EXE, (dir / "data").string(), flags, png.string(), at, (dir / "game.log").string());
    const int status = std::system(cmd.c_str());
    std::string log;
    engine::ReadFile(dir / "game.log", log);
    Shot shot;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    int comp = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &shot.w, &shot.h, &comp, 4);
    EXPECT_NE(data, nullptr) << log;
    if (!data) return shot;
    shot.px.assign(data, data + static_cast<size_t>(shot.w) * shot.h * 4);
    stbi_image_free(data);
    fs::remove_all(dir);
    return shot;
}

// The same with `scriptJson` replayed (`--replay`): any moment of a scripted play; `flags` are
// added (another level, say).
inline Shot ReplayShot(const std::string& name, const std::string& scriptJson, float at,
                       const std::string& flags = "", const PrepareData& prepare = {}) {
    namespace fs = std::filesystem;
    const fs::path script = fs::path(::testing::TempDir()) /
                            fmt::format("makirun-{}-{}-{}.script.json", name, getpid(), at);
    std::ofstream(script) << scriptJson;
    Shot shot =
        GameShot(name, fmt::format("{} --replay '{}'", flags, script.string()), at, prepare);
    fs::remove(script);
    return shot;
}

}  // namespace test
