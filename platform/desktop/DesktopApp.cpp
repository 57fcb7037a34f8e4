/*
 * Runs the game in an SDL window with OpenGL, in one of three ways: interactively, up to a single
 * screenshot, or as a render benchmark. App::Open brings up window, renderer, UI, sound and rumble
 * and hooks drawing into the frame loop's render phase. From then on events are queued by
 * PumpEvents and fed to the game by Step, which advances it by one fixed interval. A replay set
 * beforehand takes the place of live input until it runs out. Shutdown undoes everything, also
 * after a failed start.
 */
#include "platform/desktop/DesktopApp.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/app/Debug.h"
#include "platform/app/LaunchOptions.h"
#include "platform/audio/AudioBackend.h"
#include "platform/content/AssetDatabase.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/ImGuiLayer.h"
#include "platform/desktop/InputRecorder.h"
#include "platform/desktop/OpenALAudio.h"
#include "platform/desktop/Renderer.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/SdlRumble.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/render/BuiltinMeshes.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/Time.h"

namespace platform {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
// The game advances by this amount per step whatever the display's rate, and the recorder is
// created with the same value.
constexpr float kStep = 1.0f / 60.0f;
// Limits how much lost time is caught up after a stall: 0.1 s is about six steps, and the rest is
// forgotten instead of making the next loop longer still.
constexpr double kMaxLoopSeconds = 0.1;
constexpr float kBenchSeconds = 20.0f;
constexpr float kBenchPropsSeconds = 10.0f;
constexpr int kBenchProps = 1000;
constexpr int kBareFrames = 600;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Scancodes name physical keys, so A and D keep their place on the keyboard under other layouts.
// Unlisted keys give None, which PumpEvents drops.
KeyCode KeyFromScancode(SDL_Scancode s) {
    switch (s) {
        case SDL_SCANCODE_GRAVE:
            return KeyCode::BackQuote;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_F1:
            return KeyCode::F1;
        case SDL_SCANCODE_F11:
            return KeyCode::F11;
        case SDL_SCANCODE_F12:
            return KeyCode::F12;
        case SDL_SCANCODE_LEFT:
            return KeyCode::Left;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::Right;
        case SDL_SCANCODE_UP:
            return KeyCode::Up;
        case SDL_SCANCODE_DOWN:
            return KeyCode::Down;
        case SDL_SCANCODE_A:
            return KeyCode::A;
        case SDL_SCANCODE_D:
            return KeyCode::D;
        default:
            return KeyCode::None;
    }
}

bool HasDisplayServer() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

// Keeps the loaded GL driver in memory until the process exits. Mesa makes one-time allocations
// the first time a context is created and frees them never; once SDL unloads the driver with the
// window they are no longer reachable, which leak checkers then report against an unnamed
// module. Resident, the driver keeps them reachable, and a later window skips reloading it.
void PinGlDriver() {
    // Has to run while a context exists, since only then is the driver among the loaded modules
    // that are searched here.
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string::npos ||
                name.find("libgallium") != std::string::npos)
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            // Zero tells dl_iterate_phdr to go on to the next module.
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD keeps dlopen from loading anything new; it only finds the module already
    // present, and RTLD_NODELETE then marks that one as resident.
    for (const std::string& name : drivers)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

struct Percentiles {
    double p50 = 0, p95 = 0, p99 = 0;
};

// Nearest-rank percentiles: of five samples p50 takes index ceil(2.5) - 1 = 2, the third smallest,
// and p99 takes index 4, the largest. The vector is taken by value because it gets sorted. No
// samples give zeros.
Percentiles Measure(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    auto at = [&](double p) {
        const auto i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
        return v[std::min(i, v.size() - 1)];
    };
    return {at(0.50), at(0.95), at(0.99)};
}

std::string Line(const Percentiles& p) {
    return fmt::format("p50 {:6.2f} ms  p95 {:6.2f} ms  p99 {:6.2f} ms", p.p50, p.p95, p.p99);
}

// A stand-in for a busy level, in view of the first camera: a long road and a snaking chain of
// pieces in four materials, so the renderer has what a long run gives it to draw.
void AddBenchProps() {
    std::vector<Camera*> cams = Camera::allCameras();
    if (cams.empty()) {
        GameObject& go = CreateGameObject("Bench Camera");
        go.transform().SetPosition({0, 8, -10});
        go.transform().SetEulerAngles({30, 0, 0});
        cams.push_back(&go.AddComponent<Camera>());
    }
    const Transform& cam = cams.front()->transform();
    // The view direction is flattened onto the ground. A camera looking straight up or down leaves
    // almost no length to normalise, so +z is used instead.
    glm::vec3 ahead = cam.forward();
    ahead.y = 0.0f;
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    // Both inputs are unit vectors at right angles, so this points sideways along the ground.
    const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), ahead));
    const glm::vec3 start = glm::vec3(cam.position().x, 0.0f, cam.position().z) + ahead * 6.0f;

    RegisterBuiltinMeshes();  // shared by name, as content shares them
    GameObject& root = CreateGameObject("Bench Props");
    auto add = [&](const char* mesh, std::shared_ptr<Material> m, glm::vec3 pos, glm::vec3 scale) {
        GameObject& go = CreateGameObject(mesh, &root.transform());
        go.transform().SetPosition(pos);
        go.transform().SetLocalScale(scale);
        go.transform().LookAt(pos + ahead);
        go.AddComponent<MeshFilter>().mesh = AssetDatabase::Instance().Find<Mesh>(mesh);
        go.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(m));
    };
    add("box", std::make_shared<Material>("Bench Road", Color{0.55f, 0.7f, 0.85f}),
        start + ahead * 60.0f - glm::vec3(0, 0.1f, 0), {6.0f, 0.2f, 130.0f});
    std::shared_ptr<Material> mats[4] = {
        std::make_shared<Material>("Bench Nori", Color{0.1f, 0.25f, 0.15f}),
        std::make_shared<Material>("Bench Rice", Color{0.95f, 0.95f, 0.9f}),
        std::make_shared<Material>("Bench Salmon", Color{0.98f, 0.5f, 0.35f}),
        std::make_shared<Material>("Bench Tuna", Color{0.8f, 0.15f, 0.2f})};
    // Pieces stand 0.12 apart, so the last of 1000 is 119.88 from the start, and the chain sways
    // up to 1.8 to either side. Spheres come up exactly when i % 4 is 0, so they all use the first
    // material.
    for (int i = 0; i < kBenchProps; ++i) {
        const float d = static_cast<float>(i) * 0.12f;
        const glm::vec3 p = start + ahead * d + side * (1.8f * std::sin(d * 0.35f)) +
                            glm::vec3(0, 0.2f + 0.02f * static_cast<float>(i % 5), 0);
        add(i % 4 == 0 ? "sphere" : "cylinder", mats[i % 4], p, {0.5f, 0.35f, 0.5f});
    }
}

// Owns the window, the context and everything drawn with them. The destructor calls Shutdown, so
// each early return from Open or Run is cleaned up the same way.
class App {
public:
    App(std::string record, std::string screenshot, std::optional<float> at, bool bench)
        : recordFile_(std::move(record)),
          screenshotFile_(std::move(screenshot)),
          screenshotAt_(at.value_or(1.0f)),
          bench_(bench) {}
    ~App() { Shutdown(); }

    int Run();

private:
    bool Open();
    void Shutdown();
    void UpdateScreenSize();
    void PumpEvents();
    void PointerEvent(DesktopEvent::Kind kind, glm::vec2 viewport);
    void SetPaused(bool paused);
    // One fixed game step; `draw` renders it (the last step of a loop).
    void Step(bool draw);
    int Interactive();
    int TakeScreenshot();
    int Bench();

    std::string recordFile_, screenshotFile_;
    float screenshotAt_;
    bool bench_;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<ImGuiLayer> imgui_;
    bool vsync_ = false;
    bool sdlUp_ = false;
    // Zero stands for no hook installed.
    int renderHook_ = 0;

    DesktopInput input_;
    std::unique_ptr<InputRecorder> recorder_;
    // True only while a drawing Step runs; the render hook reads it to skip the steps that nobody
    // will see.
    bool drawThisStep_ = false;
    bool finishRender_ = false;  // bench: count rasterising in the render phase
    bool quit_ = false;
    bool minimised_ = false;
    bool fullscreen_ = false;
    bool screenshotPending_ = false;
    // At most one of mouseDown_ and finger_ is active, so the game sees a single pointer whose
    // down, move and up events come from one device.
    bool mouseDown_ = false;
    std::optional<SDL_FingerID> finger_;
};

bool App::Open() {
    // The last argument 0 keeps a value already set in the environment. This must come before
    // SDL_Init, which chooses the video driver.
    if (bench_) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "2", 0);
    } else if (!screenshotFile_.empty() && !HasDisplayServer()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    // Touch screens also send synthetic mouse events; the finger is handled as itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) !=
        0) {
        Debug::LogError(fmt::format("desktop: SDL cannot start: {}", SDL_GetError()));
        return false;
    }
    // Set at once, so that a failure further down still leads Shutdown to call SDL_Quit.
    sdlUp_ = true;
    // SDL applies these attributes when the window and context are created, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    // The recorder is given the screen size once, so the window must keep its size while
    // recording; PumpEvents refuses full screen for the same reason.
    if (recordFile_.empty()) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow("Maki Run", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kWindowWidth, kWindowHeight, flags);
    if (!window_) {
        Debug::LogError(fmt::format("desktop: cannot open a window: {}", SDL_GetError()));
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Debug::LogError(fmt::format("desktop: no OpenGL 3.3 core context: {}", SDL_GetError()));
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    PinGlDriver();
    const bool fast = bench_ || !screenshotFile_.empty();
    // A zero return means the swap interval was accepted. If it was refused, vsync_ stays false
    // and Interactive paces itself with a timer. Benchmark and screenshot runs do not wait for the
    // display at all.
    vsync_ = !fast && SDL_GL_SetSwapInterval(1) == 0;
    if (fast) SDL_GL_SetSwapInterval(0);
    renderer_ = std::make_unique<Renderer>();
    // A UI that cannot start costs only a warning; the game runs on without it.
    try {
        ui_ = std::make_unique<UiRenderer>();
        ui_->Attach(*renderer_);
    } catch (const std::exception& e) {
        Debug::LogWarning(fmt::format("desktop: the UI is not drawn: {}", e.what()));
    }
    imgui_ = std::make_unique<ImGuiLayer>(window_, context_);
    renderer_->AddOverlay([this](int w, int h) { imgui_->Frame(w, h, kStep); });
    // Comes before the log line and the recorder, which both read the Screen size.
    UpdateScreenSize();
    Debug::Log(fmt::format("desktop: {} x {} pixels on {} ({}), {}", Screen::width, Screen::height,
                           reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                           SDL_GetCurrentVideoDriver(), vsync_ ? "vsync" : "timer-paced"));

    AudioBackend::Install(OpenALAudioBackend::Open());
    Haptics::Install(std::make_unique<SdlRumbleBackend>());

    renderHook_ = FrameLoop::Instance().AddHook(FramePhase::Render, [this](float) {
        // Steps that only catch up on time still run the game but draw nothing.
        if (!drawThisStep_) return;
        renderer_->Render(Screen::width, Screen::height);
        // Waits until the GL work is done, so that the phase's time covers the drawing and not
        // just the issuing of commands.
        if (finishRender_) glFinish();
    });
    if (!recordFile_.empty())
        recorder_ = std::make_unique<InputRecorder>(kStep, LaunchOptions::seed.value_or(1u),
                                                    Screen::width, Screen::height);
    return true;
}

// Can be called at any stage of a failed Open and more than once: each part is tested and then
// cleared.
void App::Shutdown() {
    // The hook uses renderer_ through this, so it goes before the renderer does.
    if (renderHook_) FrameLoop::Instance().RemoveHook(renderHook_);
    renderHook_ = 0;
    if (sdlUp_) {
        // Back to the null outputs before the devices they use go away.
        AudioBackend::Install(nullptr);
        Haptics::Install(nullptr);
    }
    // These three were built on the context and have to be destroyed while it still exists.
    imgui_.reset();
    ui_.reset();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlUp_) SDL_Quit();
    sdlUp_ = false;
}

void App::UpdateScreenSize() {
    int w = 0, h = 0;
    // Asks for pixels, which on a high-density display are more than the window's own units.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // An empty size is ignored and the last good one stays, so nothing divides by or renders to
    // zero.
    if (w > 0 && h > 0) {
        Screen::width = w;
        Screen::height = h;
    }
}

void App::PointerEvent(DesktopEvent::Kind kind, glm::vec2 viewport) {
    DesktopEvent e;
    e.kind = kind;
    // Positions outside the window land on its edge, so the game gets coordinates from 0 to 1.
    e.viewport = glm::clamp(viewport, glm::vec2(0.0f), glm::vec2(1.0f));
    input_.Push(e);
}

void App::SetPaused(bool paused) {
    // Several window events can report the same state; only a real change reaches the frame loop
    // and the recorder.
    if (minimised_ == paused) return;
    minimised_ = paused;
    FrameLoop::Instance().Pause(paused);
    if (recorder_) recorder_->Pause(paused);
}

void App::PumpEvents() {
    int ww = 1, wh = 1;
    // Mouse positions come in window units, not pixels, so they are divided by the window's size
    // and not by Screen.
    SDL_GetWindowSize(window_, &ww, &wh);
    // Takes the middle of the pixel and turns y upwards: in a 540 by 960 window the top left (0,
    // 0) becomes about (0.0009, 0.9995).
    auto mouse = [&](int x, int y) {
        return glm::vec2(
            (static_cast<float>(x) + 0.5f) / static_cast<float>(std::max(ww, 1)),
            1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(std::max(wh, 1)));
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // A press over an ImGui window is the window's, not the game's.
        if (imgui_ && imgui_->ProcessEvent(ev)) continue;
        switch (ev.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_CLOSE)
                    quit_ = true;
                else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    SetPaused(true);
                else if (ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                         ev.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                    SetPaused(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Ignored while a finger is down, as a finger is while the button is held, so two
                // devices never mix in one drag.
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT &&
                    !finger_) {
                    mouseDown_ = true;
                    PointerEvent(DesktopEvent::Kind::PointerDown, mouse(ev.button.x, ev.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
                    PointerEvent(DesktopEvent::Kind::PointerMove, mouse(ev.motion.x, ev.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press that reached the game; one whose press ImGui
                // took sends nothing.
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT &&
                    mouseDown_) {
                    mouseDown_ = false;
                    PointerEvent(DesktopEvent::Kind::PointerUp, mouse(ev.button.x, ev.button.y));
                }
                break;
            case SDL_FINGERDOWN:
                if (!finger_ && !mouseDown_) {
                    finger_ = ev.tfinger.fingerId;
                    PointerEvent(DesktopEvent::Kind::PointerDown,
                                 {ev.tfinger.x, 1.0f - ev.tfinger.y});
                }
                break;
            case SDL_FINGERMOTION:
                // An empty optional equals no id, so this drops both a second finger and a touch
                // that was never accepted.
                if (finger_ == ev.tfinger.fingerId)
                    PointerEvent(DesktopEvent::Kind::PointerMove,
                                 {ev.tfinger.x, 1.0f - ev.tfinger.y});
                break;
            case SDL_FINGERUP:
                if (finger_ == ev.tfinger.fingerId) {
                    finger_.reset();
                    PointerEvent(DesktopEvent::Kind::PointerUp,
                                 {ev.tfinger.x, 1.0f - ev.tfinger.y});
                }
                break;
            case SDL_KEYDOWN: {
                // A held key reaches the game as a single press.
                if (ev.key.repeat) break;
                const KeyCode key = KeyFromScancode(ev.key.keysym.scancode);
                if (key == KeyCode::None) break;
                if (key == KeyCode::F11) {
                    if (recorder_) {
                        Debug::Log("desktop: full screen is off while recording");
                    } else {
                        fullscreen_ = !fullscreen_;
                        SDL_SetWindowFullscreen(window_,
                                                fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    }
                }
                // Only noted here, because the picture can be read once the next drawn step is
                // finished; Interactive takes it then.
                if (key == KeyCode::F12) screenshotPending_ = true;
                if (key == KeyCode::F1 && imgui_) imgui_->ToggleInspector();
                // The function keys handled above are passed on to the game as well.
                DesktopEvent e;
                e.kind = DesktopEvent::Kind::Key;
                e.key = key;
                input_.Push(e);
                break;
            }
            default:
                break;
        }
    }
}

// One entry per step, empty for a step without input, so events keep their exact timing. It lives
// outside App because it is filled before an App exists.
std::vector<std::optional<DesktopEvent>> g_replay;
size_t g_replayAt = 0;

void App::Step(bool draw) {
    drawThisStep_ = draw;
    if (g_replayAt < g_replay.size()) {
        // The replayed run owns the input until it is over.
        input_.Clear();
        if (const auto& e = g_replay[g_replayAt]) input_.Push(*e);
        ++g_replayAt;
    }
    // Takes at most one event per step; others queued in the same loop wait for later steps.
    const std::optional<DesktopEvent> fed = input_.FeedOne();
    // Called for empty steps too, so the recording counts every step and not just those with
    // input.
    if (recorder_) recorder_->Step(fed);
    FrameLoop::Instance().Frame(kStep);
    // Cleared again, so a frame run from anywhere else does not draw.
    drawThisStep_ = false;
    if (Application::quitRequested) quit_ = true;
}

int App::Interactive() {
    double accumulated = 0.0;
    Clock::time_point last = Clock::now();
    Clock::time_point nextFrame = last;
    while (!quit_) {
        PumpEvents();
        if (quit_) break;
        if (minimised_) {
            // With a null event the wait leaves what arrived in the queue, where PumpEvents finds
            // it.
            SDL_WaitEventTimeout(nullptr, 100);
            // Restarting both clocks keeps the time spent minimised from being caught up on
            // return.
            last = nextFrame = Clock::now();
            continue;
        }
        const Clock::time_point now = Clock::now();
        accumulated += std::min(Seconds(now - last), kMaxLoopSeconds);
        last = now;
        // With 0.040 s saved up this gives two steps of 0.0167 s, and about 0.0067 s carries over
        // to the next loop.
        const int steps = static_cast<int>(accumulated / kStep);
        if (steps == 0) {
            // Less than one step is due, so sleep for what is missing; nothing is drawn or swapped
            // in between.
            std::this_thread::sleep_for(std::chrono::duration<double>(kStep - accumulated));
            continue;
        }
        accumulated -= steps * static_cast<double>(kStep);
        UpdateScreenSize();
        // Only the last step is drawn, as the earlier ones would be overwritten before they were
        // shown.
        for (int i = 0; i < steps && !quit_; ++i) Step(i == steps - 1);
        // Must come before the swap, after which the back buffer's contents are undefined.
        if (screenshotPending_) {
            screenshotPending_ = false;
            const fs::path file = Screenshot::DefaultPath();
            if (Screenshot::Write(file, Screen::width, Screen::height))
                Debug::Log(fmt::format("desktop: screenshot saved to {}", file.string()));
            else
                Debug::LogWarning(fmt::format("desktop: cannot write {}", file.string()));
        }
        SDL_GL_SwapWindow(window_);
        if (!vsync_) {
            const int rate = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
            // The deadline moves on by a fixed period from the last one, not from now, so small
            // oversleeps do not add up.
            nextFrame += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / rate));
            const Clock::time_point after = Clock::now();
            // After falling more than 100 ms behind, start afresh rather than rush through frames
            // to make up the delay.
            if (nextFrame < after - std::chrono::milliseconds(100)) nextFrame = after;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    // If the game asked to quit itself, the frame loop is not told again.
    if (!Application::quitRequested) FrameLoop::Instance().Quit();
    return 0;
}

int App::TakeScreenshot() {
    while (!quit_) {
        PumpEvents();
        if (quit_) break;
        UpdateScreenSize();
        // Looks one step ahead, so that just the step that reaches the wanted time is drawn: at
        // 0.49 s with 0.5 s asked for, 0.49 + 0.0167 is enough. The steps before it run undrawn
        // and without pacing.
        const bool last = Time::time + kStep >= screenshotAt_;
        Step(last);
        if (!last) continue;
        // Read before the swap, for the same reason as in Interactive.
        const bool ok = Screenshot::Write(screenshotFile_, Screen::width, Screen::height);
        SDL_GL_SwapWindow(window_);
        if (!Application::quitRequested) FrameLoop::Instance().Quit();
        if (!ok) {
            Debug::LogError(
                fmt::format("desktop: cannot write the screenshot {}", screenshotFile_));
            return 1;
        }
        Debug::Log(fmt::format("desktop: screenshot of {} x {} at {:.2f} s saved to {}",
                               Screen::width, Screen::height, Time::time, screenshotFile_));
        return 0;
    }
    if (!Application::quitRequested) FrameLoop::Instance().Quit();
    return 0;
}

int App::Bench() {
    finishRender_ = true;
    struct Run {
        std::vector<double> frame, render;
    };
    // Plays as a player would: a press after a second, then steering left and right.
    auto play = [&](float seconds) {
        Run run;
        // The added half rounds to the nearest whole frame, so 20 s is 1200 frames even if the
        // division comes out slightly low.
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames && !quit_; ++i) {
            PumpEvents();
            const float t = static_cast<float>(i) * kStep;
            DesktopEvent e;
            e.viewport = {0.5f + 0.3f * std::sin(t * 1.7f), 0.35f};
            // Frame 60 is one second in. Nothing is sent before it, and each later frame sends a
            // move.
            e.kind = i == 60 ? DesktopEvent::Kind::PointerDown : DesktopEvent::Kind::PointerMove;
            if (i >= 60) input_.Push(e);
            UpdateScreenSize();
            // Measured from here to after the swap, leaving out event handling and the making of
            // the input.
            const Clock::time_point t0 = Clock::now();
            Step(true);
            SDL_GL_SwapWindow(window_);
            run.frame.push_back(Seconds(Clock::now() - t0) * 1000.0);
            run.render.push_back(FrameLoop::Instance().LastProfile().render / 1000.0);
        }
        // Lifts the pointer in an undrawn, uncounted step, so that the next run can begin with a
        // press of its own.
        DesktopEvent up;
        up.kind = DesktopEvent::Kind::PointerUp;
        up.viewport = {0.5f, 0.35f};
        input_.Push(up);
        Step(false);
        return run;
    };
    auto report = [](const char* what, const Run& r, const Renderer::Stats* stats) {
        std::printf("%s, %zu frames\n", what, r.frame.size());
        std::printf("  whole frame   %s\n", Line(Measure(r.frame)).c_str());
        std::printf("  render phase  %s\n", Line(Measure(r.render)).c_str());
        if (stats)
            std::printf("  last frame: %d cameras, %d objects in %d draws, %d triangles\n",
                        stats->cameras, stats->objects, stats->drawCalls, stats->triangles);
    };

    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("bench-render: %d x %d, %s, GL renderer %s, LP_NUM_THREADS=%s\n", Screen::width,
                Screen::height, SDL_GetCurrentVideoDriver(),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), threads ? threads : "-");
    const Run game = play(kBenchSeconds);
    report("game as loaded, 20 s", game, &renderer_->lastStats());
    AddBenchProps();
    const Run props = play(kBenchPropsSeconds);
    report(fmt::format("game plus {} props in view, 10 s", kBenchProps).c_str(), props,
           &renderer_->lastStats());

    // A baseline without any game: clearing and swapping alone shows how much of a frame the
    // window and driver take. Only whole frames are recorded, as there is no render phase.
    Run bare;
    glViewport(0, 0, Screen::width, Screen::height);
    for (int i = 0; i < kBareFrames; ++i) {
        const Clock::time_point t0 = Clock::now();
        glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        SDL_GL_SwapWindow(window_);
        bare.frame.push_back(Seconds(Clock::now() - t0) * 1000.0);
    }
    std::printf("bare clear+swap, %d frames\n  whole frame   %s\n", kBareFrames,
                Line(Measure(bare.frame)).c_str());
    std::fflush(stdout);
    if (!Application::quitRequested) FrameLoop::Instance().Quit();
    return 0;
}

int App::Run() {
    if (!Open()) return 1;
    // The benchmark goes before a screenshot, and both before normal play. A recording is written
    // only after an interactive run.
    if (bench_) return Bench();
    if (!screenshotFile_.empty()) return TakeScreenshot();
    const int rc = Interactive();
    if (recorder_) {
        if (recorder_->Write(recordFile_))
            Debug::Log(
                fmt::format("desktop: recorded {} steps to {}", recorder_->steps(), recordFile_));
        else
            Debug::LogError(fmt::format("desktop: cannot write the recording {}", recordFile_));
    }
    return rc;
}

}  // namespace

void SetDesktopReplay(std::vector<std::optional<DesktopEvent>> steps) {
    // Replaces an earlier replay and starts from its first step. Has to be called before
    // RunDesktop, which blocks until the run is over.
    g_replay = std::move(steps);
    g_replayAt = 0;
}

int RunDesktop(const std::string& recordFile, const std::string& screenshotFile,
               std::optional<float> screenshotAt, bool benchRender) {
    // The recording is written only at the end, so its path is made absolute now; a change of
    // working directory during the run then does not move it.
    App app(recordFile.empty() ? std::string() : fs::absolute(recordFile).string(), screenshotFile,
            screenshotAt, benchRender);
    return app.Run();
}

}  // namespace platform
