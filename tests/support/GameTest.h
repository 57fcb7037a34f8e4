// A fixture that boots the real game scene from the shipped content, in a fresh data folder.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/EngineTest.h"

namespace test {

class GameTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads the content and the game scene; the game manager starts on the next frame.
    void Boot(bool runFirstFrame = true);
    // Loads the game scene of the already loaded content.
    void LoadGameScene();
    // Engine and statics back to a fresh process, keeping the data folder (a restart).
    void Restart(bool runFirstFrame = true);
    std::filesystem::path SaveFile() const { return dataDir / "save.dat"; }
    std::filesystem::path dataDir;
};

}  // namespace test
