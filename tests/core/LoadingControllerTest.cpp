/*
 * Plays the loading scene on the test clock in both modes and checks when the game scene starts to
 * load, what is ready by then and what is left afterwards. The fixture loads the scene with its
 * lifecycle held back, sets the mode, and then lets the controller wake. The tests step frames and
 * watch the controller's bar, caption and loading operation.
 */
#include "core/LoadingController.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "economy/RemoteConfig.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/support/GameTest.h"

using namespace Zanfor;

namespace {

class LoadingControllerTest : public test::GameTest {
protected:
    void LoadLoadingScene(LoadingController::LoadingMode mode) {
        engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
        engine::Scene::Current().SuspendLifecycle();  // set the mode before the controller wakes
        engine::SceneManager::Instance().LoadScene(0);
        controller = engine::FindObjectOfType<LoadingController>();
        // Find's result is used at once, so the scene must hold a /LoadingCanvas object whenever
        // the type search comes back empty.
        if (!controller)
            controller =
                engine::Scene::Current().Find("/LoadingCanvas")->GetComponent<LoadingController>();
        controller->loadingMode = mode;
        engine::Scene::Current().ResumeLifecycle();
    }
    bool GameLoaded() {
        return engine::SceneManager::Instance().GetSceneByBuildIndex(1) != nullptr;
    }
    // Turns false once the loading scene is unloaded, so the frame loops test it before reading
    // through it.
    engine::Ref<LoadingController> controller;
};

TEST_F(LoadingControllerTest, PlaceHolderFillsTheBarThenLoadsTheGameAndUnloadsItself) {
    // Emptied first, so that a table equal to the default proves the loading scene filled it.
    RemoteConfig::SushiUpgradeRequirements.clear();
    LoadLoadingScene(LoadingController::LoadingMode::PlaceHolder);
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_EQ(RemoteConfig::SushiUpgradeRequirements, RemoteConfig::DefaultTable())
        << "costs are filled before the game";
    EXPECT_FALSE(GameLoaded());
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(controller->loadingBarFill->fillAmount, 1.0f);
    EXPECT_FALSE(controller->loadingOperation) << "never before 1.25 s";
    const float firstFrame = 1.0f / 60.0f;
    while (controller && !controller->loadingOperation) Frames(1);
    ASSERT_TRUE(controller);
    EXPECT_GE(engine::Time::time, firstFrame + 1.25f - 1e-4f)
        << "never before 1.25 s after the first frame";
    // The accepted window is about 1.2667 to 1.2867 s; 0.02 s is a little more than one frame of
    // 1/60 s.
    EXPECT_LT(engine::Time::time, firstFrame + 1.25f + 0.02f);
    Frames(3);
    EXPECT_TRUE(GameLoaded());
    EXPECT_FALSE(controller) << "the loading scene is gone";
    EXPECT_EQ(GameManager::Instance().currentGameState, GameState::MAIN_MENU);
    EXPECT_TRUE(LevelManager::Instance().CurrentLevel)
        << "the level survives the loading scene's unload";
}

TEST_F(LoadingControllerTest, RealtimeLoadsOnTheFirstFrameAndTheCaptionCycles) {
    LoadLoadingScene(LoadingController::LoadingMode::Realtime);
    Frames(1);
    EXPECT_TRUE(controller->loadingOperation);

    engine::Engine::Reset();
    LoadLoadingScene(LoadingController::LoadingMode::PlaceHolder);
    std::vector<std::string> captions;
    // The clock restarts one frame after passing 0.8 s; 1/100 s frames show every step.
    for (int i = 0; i < 115 && controller; ++i) {
        Frames(1, 0.01f);
        const std::string& c = controller->loadingText->text;
        if (captions.empty() || captions.back() != c) captions.push_back(c);
    }
    const std::vector<std::string> cycle{"Loading", "Loading.", "Loading..", "Loading..."};
    // Six entries mean the cycle wrapped: entry 4 is "Loading" again and entry 5 "Loading.". The
    // 115 frames of 0.01 s end at 1.15 s, before the 1.25 s at which loading starts.
    ASSERT_GE(captions.size(), 6u) << ::testing::PrintToString(captions);
    for (size_t i = 0; i < captions.size(); ++i) EXPECT_EQ(captions[i], cycle[i % 4]) << i;
}

}  // namespace
