// Every seed and every input that ever crashed a reader, replayed through the fuzz targets' own
// entry points: ./test catches a relapse without clang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/time/Engine.h"
#include "tests/fuzz/FuzzEntries.h"

namespace fs = std::filesystem;

TEST(FuzzCorpora, EverySeedAndEveryPastFindingReadsWithoutEscaping) {
    engine::Engine::Reset();
    makirun::fuzz::PrepareContent();
    size_t inputs = 0;
    for (const makirun::fuzz::Target& target : makirun::fuzz::Targets()) {
        for (const char* kind : {"corpus", "regression"}) {
            const fs::path dir = fs::path(MAKIRUN_TEST_DIR) / "fuzz" / kind / target.name;
            ASSERT_TRUE(fs::is_directory(dir)) << dir;
            for (const auto& entry : fs::directory_iterator(dir)) {
                if (!entry.is_regular_file() || entry.path().filename() == ".keep") continue;
                std::ifstream in(entry.path(), std::ios::binary);
                const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
                SCOPED_TRACE(entry.path().string());
                EXPECT_NO_THROW(target.run(bytes.data(), bytes.size()));
                ++inputs;
            }
        }
    }
    EXPECT_GT(inputs, 10u);
    engine::Engine::Reset();
}
