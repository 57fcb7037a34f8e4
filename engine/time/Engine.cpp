/*
 * Keeps a process-wide list of reset functions and runs it, newest first, before resetting the
 * engine's own global state. The list itself outlives a reset, so a room registers once and is
 * covered by every later one.
 */
#include "engine/time/Engine.h"

#include <algorithm>
#include <vector>

#include "engine/app/LaunchOptions.h"
#include "engine/app/Random.h"
#include "engine/content/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
std::vector<void (*)()>& Hooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

void Engine::AddResetHook(void (*hook)()) {
    auto& hooks = Hooks();
    // Registering a function again is ignored and keeps its first place in the order.
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void Engine::Reset() {
    auto& hooks = Hooks();
    // A hook must not add a new hook, since growing the vector would invalidate these iterators.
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

}  // namespace engine
