/*
 * Plays the loading screen and hands over to the scene with the next build index. Start calls
 * LoadNextScene at once or schedules it by name, LoadScene starts an additive load, and that
 * load's completion event unloads the active scene. Update only cycles the caption and has no part
 * in the hand-over.
 */
#include "core/LoadingController.h"

#include "core/GameHooks.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"
#include "platform/ui/UiTweens.h"

MAKIRUN_COMPONENT(Zanfor::LoadingController, "LoadingController")

namespace Zanfor {

void LoadingController::Describe(platform::TypeBuilder<LoadingController>& t) {
    t.Field("loadingBarFill", &LoadingController::loadingBarFill)
        .Field("loadingMode", &LoadingController::loadingMode);
    t.Field("loadingText", &LoadingController::loadingText)
        .Field("_loadingTimer", &LoadingController::_loadingTimer);
    t.DumpOnly("loadingStarted",
               [](const LoadingController& c) { return c.loadingOperation != nullptr; });
    // Start passes this same name to Invoke, so a rename has to change both.
    t.Method("LoadNextScene", &LoadingController::LoadNextScene);
}

void LoadingController::Awake() {
    platform::Application::targetFrameRate = 60;
    GameHooks::RemoteSettings()();
}

void LoadingController::Start() {
    if (loadingMode == LoadingMode::Realtime) {
        LoadNextScene();
        return;
    }
    if (platform::Image* bar = loadingBarFill.Get()) {
        bar->fillAmount = 0.0f;
        platform::tween::FillAmount(*bar, 1.0f, 1.0f);
    }
    // The wait outlasts the one-second bar tween by a quarter second; the bar is timed, not tied
    // to load progress.
    platform::Invoke(this, "LoadNextScene", 1.25f);
}

void LoadingController::Update() {
    const double t = _loadingTimer;
    platform::Text* caption = loadingText.Get();
    auto show = [caption](const char* s) {
        if (caption) caption->text = s;
    };
    // With the timer past 0.8 the caption stays at "Loading..." for that frame while the count
    // restarts.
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
    _loadingTimer += platform::Time::deltaTime;
}

void LoadingController::LoadNextScene() {
    const platform::SceneInfo* active = platform::SceneManager::Instance().GetActiveScene();
    // With no active scene the index counts as 0, so scene 1 is loaded.
    LoadScene((active ? active->buildIndex : 0) + 1);
}

void LoadingController::LoadScene(int sceneIndex) {
    loadingOperation = platform::SceneManager::Instance().LoadSceneAsync(
        sceneIndex, platform::LoadSceneMode::Additive);
    loadingOperation->completed.Add(this, &LoadingController::OnTargetSceneLoaded);
}

void LoadingController::OnTargetSceneLoaded(platform::AsyncOperation&) {
    platform::SceneManager& scenes = platform::SceneManager::Instance();
    // Relies on the loading scene still being the active one when the load completes.
    if (const platform::SceneInfo* active = scenes.GetActiveScene())
        scenes.UnloadSceneAsync(active->buildIndex);
}

}  // namespace Zanfor
