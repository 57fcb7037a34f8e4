// DesktopApp: the game in a window. Initialise -> loop { events; game steps; draw; swap } ->
// shut down.
//
// Window: portrait 540 x 960 points, resizable to any shape (in a landscape one the UI stands in
// a portrait frame at the middle, see Canvas), high-DPI aware, titled "Maki Run" with an icon
// drawn by code, GL 3.3 core through libepoxy. Screen::width/height are the drawable's pixels,
// read again whenever the window reports a new size and before every drawn step. F11
// toggles full screen, F12 writes a PNG screenshot into the data folder, F1 opens the inspector;
// every key the game knows (back-quote, F1, F11, F12, Escape, ...) also goes to Input. The left
// mouse button and the first finger on a touch screen are the primary pointer; the pointer
// moves only while pressed (DesktopAppEvents). Drawing: the Renderer's 3D pass, then two
// overlays: the UI toolkit (UiRenderer) and Dear ImGui (ImGuiLayer: the log console and the
// inspector). Events reach ImGui first; a press it wants does not reach the game's pointer.
//
// Time: the game steps at a fixed 1/60 s, as headless runs do (at the script's dt while a
// replay plays). One host frame (HostFrame) takes the window's events, adds the real time
// since the last frame (at most 0.1 s, so a stall does not turn into a burst of catch-up steps)
// to what has accumulated, runs the whole steps due and draws and swaps one picture, the last
// step's. The caller owns the clock and the waiting: the desktop loop (Interactive) reads a
// steady clock, is paced by vsync when the driver gives it, else sleeps to
// Application::targetFrameRate (60 when unset), sleeps until a step is due when none is, and
// waits for events while paused; a browser's animation-frame callback calls HostFrame alone.
//
// Application events: closing the window is the application's quit (FrameLoop::Quit: the game
// saves) and exits 0; minimising or losing the focus pauses (FrameLoop::Pause(true): the game
// saves) and runs no steps until the window is back and focused (Pause(false)).
//
// Modes (DesktopOptions):
//   recordFile     the player's input as a headless script (see InputRecorder), written on quit;
//                  the window keeps its size while recording so the replay sees the same screen.
//   replay         a script's input, expanded one entry a frame, played instead of the window's
//                  until it runs out; its keys act as pressed keys do (F1, F11, F12 included).
//   screenshotFile runs steps as fast as they go until game time >= screenshotAt, draws that
//                  step, writes the PNG and quits. With no display server it picks SDL's
//                  offscreen driver itself.
//   benchRender    20 s of play offscreen at 540 x 960, then the same with a thousand extra props
//                  in view, then a bare clear+swap loop; prints frame and render-phase
//                  percentiles (LP_NUM_THREADS defaults to 2 for llvmpipe).
//
// The implementation is split by concern: DesktopApp.cpp the modes and the interactive loop,
// DesktopAppWindow.cpp the window, context and devices, DesktopAppEvents the SDL event pump,
// DesktopAppScreenshot.cpp the pictures, DesktopAppBench.cpp the render benchmark.
//
// Room engine/host: the window and its devices (SDL, the GL context, OpenAL); it may include
// engine/gl, never the other way round.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/DesktopAppEvents.h"
#include "engine/host/DesktopInput.h"
#include "engine/input/InputEvent.h"

struct SDL_Window;

namespace engine {

class Renderer;
class UiRenderer;
class ImGuiLayer;
class ImGuiSdlInput;
class InputRecorder;

// A view of the game that --bench-render times before the run, opened and closed by the game
// itself (the engine does not know its screens). `open` is asked once a frame until it says the
// view is up.
struct BenchView {
    std::string name;
    std::function<bool()> open;
    std::function<void()> close;
};

struct DesktopOptions {
    std::string recordFile;
    FrameInputs replay;
    std::string screenshotFile;
    float screenshotAt = 1.0f;
    bool benchRender = false;
    std::vector<BenchView> benchViews;
};

// Returns the process exit code.
int RunDesktop(const DesktopOptions& options);

class DesktopApp {
public:
    static constexpr int kWindowWidth = 540;
    static constexpr int kWindowHeight = 960;
    static constexpr float kStep = 1.0f / 60.0f;

    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    int Run();

    // The window, its context and the devices; false (logged) when they cannot be had.
    bool Open();
    // What one host frame did.
    enum class HostFrameResult {
        Quit,    // the application is over (the game was told, FrameLoop::Quit)
        Paused,  // minimised or out of focus: no step ran
        Idle,    // no step was due yet
        Drew     // the steps due ran and the last one's picture was swapped in
    };
    // One host frame at `now`, seconds on a clock of the caller's that only moves forward.
    HostFrameResult HostFrame(double now);
    // How long until the next step is due, after a frame that was Idle.
    double SecondsToNextStep() const;
    const Renderer* renderer() const { return renderer_.get(); }

private:
    // DesktopAppWindow.cpp
    void Shutdown();
    void UpdateScreenSize();
    void ToggleFullscreen();
    // DesktopApp.cpp
    void PumpEvents();
    void KeyAction(KeyCode key);
    void SetPaused(bool paused);
    float StepSeconds() const;
    // One game step; `draw` renders it (the last step of a loop).
    void Step(bool draw);
    int Interactive();
    // DesktopAppScreenshot.cpp
    void WritePendingScreenshot();
    int TakeScreenshot();
    // DesktopAppBench.cpp
    int Bench();

    DesktopOptions options_;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<ImGuiLayer> imgui_;
    std::unique_ptr<ImGuiSdlInput> imguiInput_;
    bool vsync_ = false;
    bool sdlUp_ = false;
    int renderHook_ = 0;

    DesktopInput input_;
    DesktopAppEvents events_;
    std::unique_ptr<InputRecorder> recorder_;
    size_t replayAt_ = 0;
    bool drawThisStep_ = false;
    bool finishRender_ = false;  // bench: count rasterising in the render phase
    bool quit_ = false;
    bool paused_ = false;
    // The host frame's clock: time not yet stepped, and when the last frame was.
    double accumulated_ = 0.0;
    std::optional<double> lastFrame_;
    bool ended_ = false;
    bool fullscreen_ = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowedRect_;  // where the window was before full screen
    bool screenshotPending_ = false;
};

}  // namespace engine
