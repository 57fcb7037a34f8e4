/*
 * Puts the program's global state back to its starting values by running the registered hooks
 * first, before the scheduler, frame loop and scene are reset, and then resetting the built-in
 * parts in a fixed order.
 */
#include "platform/time/Engine.h"

#include <algorithm>
#include <vector>

#include "platform/app/LaunchOptions.h"
#include "platform/app/Random.h"
#include "platform/content/AssetDatabase.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
// Built on first use, so a hook can be registered during another file's static initialisation.
// Reset leaves the list filled, so one registration serves later resets too.
std::vector<void (*)()>& Hooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

void Engine::AddResetHook(void (*hook)()) {
    auto& hooks = Hooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void Engine::Reset() {
    auto& hooks = Hooks();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
    Scheduler::Reset();
    FrameLoop::Reset();
    SceneManager::Reset();
    Scene::Reset();
    Time::Reset();
    Input::Reset();
    AssetDatabase::Reset();
    PlayerPrefs::Reset();
    Random::InitState(1);
    Application::isPaused = false;
    Application::quitRequested = false;
    LaunchOptions::Reset();
    Screen::Reset();
}

}  // namespace platform
