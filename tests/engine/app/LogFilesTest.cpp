// The files the game only ever appends to stay within their cap, with one older generation
// beside them: played every day for years, makirun.log and analytics.jsonl grew without end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/app/Debug.h"
#include "engine/sdk/AnalyticsLog.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FreshDir.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class LogFilesTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = test::FreshDir("logfiles");
        engine::DataFolder::SetOverride(dir);
    }
    void TearDown() override {
        engine::Debug::SetLogFile("");
        engine::DataFolder::SetOverride({});
        EngineTest::TearDown();
    }
    fs::path dir;
};

TEST_F(LogFilesTest, AFileThatWouldPassItsCapMovesToAnOlderGenerationAndStartsAfresh) {
    struct Case {
        const char* file;
        std::uintmax_t cap;
        std::function<void(const std::string& word)> append;  // one line holding `word`
    };
    const Case cases[] = {
        {"makirun.log", engine::Debug::kLogFileBytes,
         [this](const std::string& word) {
             // As each start of the game does: open the file, then log.
             engine::Debug::SetLogFile((dir / "makirun.log").string());
             engine::Debug::Log("line " + word);
         }},
        {"analytics.jsonl", engine::AnalyticsLog::kMaxBytes,
         [](const std::string& word) { engine::AnalyticsLog::Append("Tundrel", word, {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = dir / c.file, older = dir / (std::string(c.file) + ".1");
        // Nearly full from earlier starts, and a generation older than that.
        const std::string earlier(c.cap - 10, 'x');
        std::ofstream(file, std::ios::binary) << earlier;
        std::ofstream(older, std::ios::binary) << "oldest";

        c.append("first");
        EXPECT_EQ(Contents(older), earlier) << "the full file is the older generation now";
        const std::string fresh = Contents(file);
        EXPECT_NE(fresh.find("first"), std::string::npos);
        EXPECT_LT(fresh.size(), 200u) << "a fresh file holds only the new line";

        c.append("second");
        EXPECT_EQ(Contents(older), earlier) << "a line that fits stays in the current file";
        EXPECT_NE(Contents(file).find("second"), std::string::npos);

        // Line by line the file is never let past its cap.
        engine::Debug::SetLogFile("");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(c.cap - 30, 'y');
        for (int i = 0; i < 5; ++i) c.append("again and again and again");
        EXPECT_LE(fs::file_size(file), c.cap);
        EXPECT_LE(fs::file_size(older), c.cap);
        EXPECT_EQ(Contents(older).substr(0, 4), "yyyy");
        engine::Debug::SetLogFile("");
    }
}

// A session that logs without end (a fault repeated every frame) moves its own file aside as it
// goes, never more than one generation.
TEST_F(LogFilesTest, ALongSessionKeepsTheLogWithinItsCap) {
    const fs::path file = dir / "makirun.log";
    constexpr std::uintmax_t kCap = 4096;
    engine::Debug::SetLogFile(file.string(), kCap);
    for (int i = 0; i < 1000; ++i)
        engine::Debug::Log("a fault repeated every frame " + std::to_string(i));
    engine::Debug::SetLogFile("");
    EXPECT_LE(fs::file_size(file), kCap);
    EXPECT_LE(fs::file_size(dir / "makirun.log.1"), kCap);
    EXPECT_GT(fs::file_size(dir / "makirun.log.1"), kCap - 100) << "filled before it was moved";
    EXPECT_NE(Contents(file).find("repeated every frame 999"), std::string::npos);
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir))
        files += e.path().filename().string().starts_with("makirun.log");
    EXPECT_EQ(files, 2);
}

}  // namespace
