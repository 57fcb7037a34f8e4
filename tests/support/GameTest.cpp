/*
 * Gives each game test its own data folder, loads the content and game scene into the engine, and
 * can imitate a process restart within one test. SetUp has to run before Boot, and Restart goes
 * through Boot again on the same folder, so files saved earlier are still there.
 */
#include "tests/support/GameTest.h"

#include <unistd.h>

#include <atomic>

#include "engine/app/LaunchOptions.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/StateDump.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Engine.h"

namespace test {

namespace {
// Tells apart the folders of tests in one process; the process id tells apart parallel processes.
std::atomic<int> g_n{0};
}

void GameTest::SetUp() {
    EngineTest::SetUp();
    dataDir = std::filesystem::temp_directory_path() /
              ("makirun-game-" + std::to_string(::getpid()) + "-" + std::to_string(g_n++));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::DataFolder::SetOverride(dataDir);
}

void GameTest::TearDown() {
    // The engine is reset while the data folder still exists; the folder is deleted last.
    EngineTest::TearDown();
    engine::StateDump::SetGameStateProvider(nullptr);
    engine::DataFolder::Reset();
    std::filesystem::remove_all(dataDir);
}

void GameTest::Boot(bool runFirstFrame) {
    engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
    LoadGameScene();
    if (runFirstFrame) Frames(1);
}

void GameTest::LoadGameScene() {
    auto& scenes = engine::SceneManager::Instance();
    const auto& list = scenes.BuildList();
    const int game = static_cast<int>(std::find(list.begin(), list.end(), "game") - list.begin());
    scenes.LoadScene(game);
}

void GameTest::Restart(bool runFirstFrame) {
    // A restarted process is launched with the same flags.
    using engine::LaunchOptions;
    // These are copies, taken before the reset and written back after it, ahead of Boot.
    const auto level = LaunchOptions::levelFile;
    const auto remote = LaunchOptions::remoteConfigFile;
    const auto seed = LaunchOptions::seed;
    const bool headless = LaunchOptions::headless;
    engine::Engine::Reset();
    LaunchOptions::levelFile = level;
    LaunchOptions::remoteConfigFile = remote;
    LaunchOptions::seed = seed;
    LaunchOptions::headless = headless;
    engine::DataFolder::SetOverride(dataDir);
    Boot(runFirstFrame);
}

}  // namespace test
