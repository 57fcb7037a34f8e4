#include "tests/support/GameTest.h"

#include <unistd.h>

#include <atomic>

#include "core/BaseLevel.h"
#include "core/SaveLoadManager.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/StateDump.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "run/Piece.h"
#include "run/PlayerController.h"

namespace test {

namespace {
std::atomic<int> g_n{0};
}

void GameTest::SetUp() {
    EngineTest::SetUp();
    dataDir = std::filesystem::temp_directory_path() /
              ("makirun-game-" + std::to_string(::getpid()) + "-" + std::to_string(g_n++));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    platform::DataFolder::SetOverride(dataDir);
    Zanfor::SaveLoadManager::Reset();
}

void GameTest::TearDown() {
    EngineTest::TearDown();
    Zanfor::BaseLevel::OnLevelEnd().Clear();
    platform::StateDump::SetGameStateProvider(nullptr);
    platform::DataFolder::Reset();
    Zanfor::SaveLoadManager::Reset();
    std::filesystem::remove_all(dataDir);
}

void GameTest::Boot(bool runFirstFrame) {
    platform::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
    LoadGameScene();
    if (runFirstFrame) Frames(1);
}

void GameTest::LoadGameScene() {
    auto& scenes = platform::SceneManager::Instance();
    const auto& list = scenes.BuildList();
    const int game = static_cast<int>(std::find(list.begin(), list.end(), "game") - list.begin());
    scenes.LoadScene(game);
}

void GameTest::Restart(bool runFirstFrame) {
    platform::Engine::Reset();
    Zanfor::BaseLevel::OnLevelEnd().Clear();
    Zanfor::Piece::SushiValue = 1;
    Zanfor::PlayerController::PlayerStartSize = 1.0f;
    platform::PlayerPrefs::Reset();
    platform::DataFolder::SetOverride(dataDir);
    Zanfor::SaveLoadManager::Reset();
    Boot(runFirstFrame);
}

}  // namespace test
