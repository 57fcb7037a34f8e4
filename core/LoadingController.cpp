/*
 * Takes the game from the active scene to the next one in build order. Start either loads at once
 * or shows a timed bar first, while Update cycles the caption. The load is additive, so this scene
 * keeps running until the completion callback unloads it.
 */
#include "core/LoadingController.h"

#include "core/GameHooks.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/ui/UiTweens.h"

MAKIRUN_COMPONENT(Zanfor::LoadingController, "LoadingController")

namespace Zanfor {

void LoadingController::Describe(engine::TypeBuilder<LoadingController>& t) {
    t.Field("loadingBarFill", &LoadingController::loadingBarFill)
        .Field("loadingMode", &LoadingController::loadingMode);
    t.Field("loadingText", &LoadingController::loadingText)
        .Field("_loadingTimer", &LoadingController::_loadingTimer);
    t.DumpOnly("loadingStarted",
               [](const LoadingController& c) { return c.loadingOperation != nullptr; });
    // Start schedules this method by its name as a string, so the two spellings have to stay the
    // same.
    t.Method("LoadNextScene", &LoadingController::LoadNextScene);
}

void LoadingController::Awake() {
    engine::Application::targetFrameRate = 60;
    GameHooks::RemoteSettings()();
}

void LoadingController::Start() {
    if (loadingMode == LoadingMode::Realtime) {
        LoadNextScene();
        return;
    }
    if (engine::Image* bar = loadingBarFill.Get()) {
        bar->fillAmount = 0.0f;
        // The bar fills in one second and the load is called at 1.25, so it stands full for a
        // quarter of a second.
        engine::tween::FillAmount(*bar, 1.0f, 1.0f);
    }
    engine::Invoke(this, "LoadNextScene", 1.25f);
}

void LoadingController::Update() {
    const double t = _loadingTimer;
    engine::Text* caption = loadingText.Get();
    auto show = [caption](const char* s) {
        if (caption) caption->text = s;
    };
    if (t < 0.2)
        show("Loading");
    else if (t > 0.2 && t < 0.4)
        show("Loading.");
    else if (t > 0.4 && t < 0.6)
        show("Loading..");
    else if (t > 0.6 && t < 0.8)
        show("Loading...");
    else if (t > 0.8)
        _loadingTimer = 0.0f;
    _loadingTimer += engine::Time::deltaTime;
}

void LoadingController::LoadNextScene() {
    const engine::SceneInfo* active = engine::SceneManager::Instance().GetActiveScene();
    // Without an active scene the index counts as 0, so scene 1 is loaded.
    LoadScene((active ? active->buildIndex : 0) + 1);
}

void LoadingController::LoadScene(int sceneIndex) {
    loadingOperation = engine::SceneManager::Instance().LoadSceneAsync(
        sceneIndex, engine::LoadSceneMode::Additive);
    loadingOperation->completed.Add(this, &LoadingController::OnTargetSceneLoaded);
}

void LoadingController::OnTargetSceneLoaded(engine::AsyncOperation&) {
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    // Relies on the additive load leaving the loading scene active, since whichever scene is
    // active gets unloaded.
    if (const engine::SceneInfo* active = scenes.GetActiveScene())
        scenes.UnloadSceneAsync(active->buildIndex);
}

}  // namespace Zanfor
