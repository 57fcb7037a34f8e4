/*
 * Drives one frame by advancing the shared clock and then running scene steps, phase hooks and due
 * scheduler entries in a fixed order. Hooks of all phases share one list, which is filtered by
 * phase on each run. The loop is a lazily created global, so a reset discards its hooks and
 * profile together.
 */
#include "engine/time/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/app/Debug.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
std::unique_ptr<FrameLoop> g_loop;
using Clock = std::chrono::steady_clock;
double Micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}
}  // namespace

FrameLoop& FrameLoop::Instance() {
    if (!g_loop) g_loop = std::make_unique<FrameLoop>();
    return *g_loop;
}

void FrameLoop::Reset() {
    // The next Instance() call builds a new loop whose ids start at 1 again, so references and
    // hook ids from before must not be kept.
    g_loop.reset();
}

int FrameLoop::AddHook(FramePhase phase, std::function<void(float)> fn) {
    hooks_.push_back({nextHook_, phase, std::move(fn)});
    // Ids are not reused within one loop, so removing the same hook twice does nothing the second
    // time.
    return nextHook_++;
}

void FrameLoop::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

bool FrameLoop::HasHooks(FramePhase phase) const {
    return std::any_of(hooks_.begin(), hooks_.end(),
                       [phase](const Hook& h) { return h.phase == phase; });
}

void FrameLoop::RunHooks(FramePhase phase, float dt) {
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase) {
            // Caught per hook, so a std::exception from one doesn't keep the later hooks of the
            // phase from running.
            try {
                hooks_[i].fn(dt);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
        }
}

void FrameLoop::Frame(float dt) {
    Scene& scene = Scene::Current();
    Scheduler& scheduler = Scheduler::Instance();
    // The clock moves before any step, so all of them see the same time. The frame count must also
    // rise before RunDue, which skips entries stamped with the current count: a call scheduled in
    // Update waits for the next frame.
    Time::deltaTime = dt;
    Time::unscaledDeltaTime = dt;
    Time::time += dt;
    ++Time::frameCount;
    scene.time = Time::time;

    const auto t0 = Clock::now();
    Input::Sample();
    RunHooks(FramePhase::Input, dt);
    SceneManager::Instance().ProcessPending();
    const auto t1 = Clock::now();
    scene.RunStarts();
    const auto t2 = Clock::now();
    RunHooks(FramePhase::Physics, dt);
    const auto t3 = Clock::now();
    scene.RunUpdates();
    const auto t4 = Clock::now();
    scheduler.RunDue(Time::time, Time::frameCount);
    const auto t5 = Clock::now();
    RunHooks(FramePhase::Tweens, dt);
    const auto t6 = Clock::now();
    scene.RunLateUpdates();
    const auto t7 = Clock::now();
    RunHooks(FramePhase::Render, dt);
    const auto t8 = Clock::now();
    scene.RunEndOfFrame();
    const auto t9 = Clock::now();

    // Neighbouring steps share a clock reading, so the nine spans leave no gaps in the total.
    // Pending scene loads count as input time. Until this point LastProfile() still describes the
    // previous frame.
    profile_.input = Micros(t0, t1);
    profile_.start = Micros(t1, t2);
    profile_.physics = Micros(t2, t3);
    profile_.update = Micros(t3, t4);
    profile_.scheduled = Micros(t4, t5);
    profile_.tweens = Micros(t5, t6);
    profile_.lateUpdate = Micros(t6, t7);
    profile_.render = Micros(t7, t8);
    profile_.endOfFrame = Micros(t8, t9);
    profile_.total = Micros(t0, t9);
}

void FrameLoop::Pause(bool paused) {
    // Set before the broadcast so that handlers already read the new state.
    Application::isPaused = paused;
    Scene::Current().BroadcastApplicationPause(paused);
}

void FrameLoop::Quit() {
    Application::quitRequested = true;
    Scene::Current().BroadcastApplicationQuit();
}

}  // namespace engine
