/*
 * Turns real time and window events into fixed game steps. Run opens the window and picks one
 * mode; Interactive then calls HostFrame in a loop, which pumps events, works out how many steps
 * are due and calls Step for each. Event callbacks merely set flags such as quit_ and paused_,
 * which HostFrame reads after pumping. Step feeds at most one input event, replayed or live,
 * before it runs the frame.
 */
#include "engine/host/DesktopApp.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/app/Debug.h"
#include "engine/gl/ImGuiLayer.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/UiRenderer.h"
#include "engine/host/ImGuiSdlInput.h"
#include "engine/host/InputRecorder.h"
#include "engine/scene/Screen.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
using LoopClock = std::chrono::steady_clock;
constexpr double kMaxLoopSeconds = 0.1;
}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)), events_(input_) {
    // Made absolute now because the file is written after the run, when the working directory may
    // have changed.
    if (!options_.recordFile.empty())
        options_.recordFile = std::filesystem::absolute(options_.recordFile).string();
    DesktopAppEvents::Actions actions;
    actions.quit = [this] { quit_ = true; };
    actions.paused = [this](bool paused) { SetPaused(paused); };
    actions.key = [this](KeyCode key) { KeyAction(key); };
    actions.resized = [this] { UpdateScreenSize(); };
    // Benchmark and screenshot runs must go on without focus, so pausing is enabled for
    // interactive play alone.
    actions.pauses = !options_.benchRender && options_.screenshotFile.empty();
    events_.SetActions(std::move(actions));
}

DesktopApp::~DesktopApp() {
    Shutdown();
}

int RunDesktop(const DesktopOptions& options) {
    DesktopApp app(options);
    return app.Run();
}

int DesktopApp::Run() {
    if (!Open()) return 1;
    if (options_.benchRender) return Bench();
    if (!options_.screenshotFile.empty()) return TakeScreenshot();
    const int rc = Interactive();
    // Written after the loop has ended, so the recording holds the whole run; a failed write is
    // logged and leaves the exit code as it was.
    if (recorder_) {
        const std::string& file = options_.recordFile;
        if (recorder_->Write(file))
            Debug::Log(fmt::format("desktop: recorded {} steps to {}", recorder_->steps(), file));
        else
            Debug::LogError(fmt::format("desktop: cannot write the recording {}", file));
    }
    return rc;
}

void DesktopApp::PumpEvents() {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // A press over an ImGui window is the window's, not the game's.
        if (imguiInput_ && imguiInput_->ProcessEvent(ev)) continue;
        events_.Handle(ev, {ww, wh});
    }
}

// The keys the window itself answers, pressed or replayed.
void DesktopApp::KeyAction(KeyCode key) {
    if (key == KeyCode::F11) ToggleFullscreen();
    if (key == KeyCode::F12) screenshotPending_ = true;
    if (key == KeyCode::F1 && imgui_) {
        imgui_->ToggleInspector();
        Debug::Log(
            fmt::format("desktop: inspector {}", imgui_->inspectorOpen() ? "open" : "closed"));
    }
}

void DesktopApp::SetPaused(bool paused) {
    paused_ = paused;
    if (recorder_) recorder_->Pause(paused);
}

float DesktopApp::StepSeconds() const {
    // Falls back to kStep as soon as the replay's last frame has been consumed.
    return replayAt_ < options_.replay.frames.size() ? options_.replay.dt : kStep;
}

void DesktopApp::Step(bool draw) {
    const float dt = StepSeconds();
    if (replayAt_ < options_.replay.frames.size()) {
        // The replayed run owns the input until it is over.
        input_.Clear();
        if (const auto& e = options_.replay.frames[replayAt_]) {
            if (e->kind == InputEvent::Kind::Key || e->kind == InputEvent::Kind::KeyDown)
                KeyAction(e->key);
            input_.Push(*e);
        }
        // An empty entry is a frame without input and still uses up its step, which keeps later
        // events on their original frames.
        ++replayAt_;
    }
    const std::optional<InputEvent> fed = input_.FeedOne();
    // Records what was actually fed, including nothing, so the recording advances once per step.
    if (recorder_) recorder_->Step(fed);
    // A screenshot asked for in this step needs its picture drawn.
    drawThisStep_ = draw || screenshotPending_;
    if (drawThisStep_) UpdateScreenSize();
    FrameLoop::Instance().Frame(dt);
    drawThisStep_ = false;
    if (Application::quitRequested) quit_ = true;
    WritePendingScreenshot();
}

DesktopApp::HostFrameResult DesktopApp::HostFrame(double now) {
    // ended_ makes the Quit notice go out at most once, however often HostFrame is called after
    // the end; it is also skipped when the game itself requested the quit.
    auto end = [this] {
        if (!ended_ && !Application::quitRequested) FrameLoop::Instance().Quit();
        ended_ = true;
        return HostFrameResult::Quit;
    };
    if (quit_) return end();
    PumpEvents();
    // Tested again because the events just pumped may have closed the window.
    if (quit_) return end();
    if (paused_) {
        // Time spent paused is not the game's: the clock starts again with the next frame.
        lastFrame_.reset();
        return HostFrameResult::Paused;
    }
    // The first frame, and the first after a pause, has no earlier time to measure from and adds
    // nothing.
    if (lastFrame_) accumulated_ += std::min(now - *lastFrame_, kMaxLoopSeconds);
    lastFrame_ = now;
    const double step = StepSeconds();
    // Whole steps only; the remainder carries over. At 1/60 s, 0.04 s accumulated gives 2 steps
    // and leaves about 0.0067 s for the next frame.
    const int steps = static_cast<int>(accumulated_ / step);
    if (steps == 0) return HostFrameResult::Idle;
    accumulated_ -= steps * step;
    // Catch-up steps before the last run undrawn, so several due steps cost one picture.
    for (int i = 0; i < steps && !quit_; ++i) Step(i == steps - 1);
    SDL_GL_SwapWindow(window_);
    return HostFrameResult::Drew;
}

double DesktopApp::SecondsToNextStep() const {
    return StepSeconds() - accumulated_;
}

int DesktopApp::Interactive() {
    const LoopClock::time_point start = LoopClock::now();
    auto seconds = [start] {
        return std::chrono::duration<double>(LoopClock::now() - start).count();
    };
    LoopClock::time_point nextFrame = LoopClock::now();
    lastFrame_ = seconds();
    for (;;) {
        const HostFrameResult frame = HostFrame(seconds());
        if (frame == HostFrameResult::Quit) break;
        if (frame == HostFrameResult::Paused) {
            SDL_WaitEventTimeout(nullptr, 100);
            // Restarts the pacing from now, or the time spent paused would count as frames to
            // catch up.
            nextFrame = LoopClock::now();
            continue;
        }
        if (frame == HostFrameResult::Idle) {
            std::this_thread::sleep_for(std::chrono::duration<double>(SecondsToNextStep()));
            continue;
        }
        if (!vsync_) {
            const int rate = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
            // Advances from the previous target rather than from now, so a late wake-up shortens
            // the next sleep and the average rate holds.
            nextFrame += std::chrono::duration_cast<LoopClock::duration>(
                std::chrono::duration<double>(1.0 / rate));
            const LoopClock::time_point after = LoopClock::now();
            // More than 100 ms behind, the schedule is dropped; otherwise the loop would run
            // without sleeping until it had caught up.
            if (nextFrame < after - std::chrono::milliseconds(100)) nextFrame = after;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    return 0;
}

}  // namespace engine
