// DesktopApp: the window, its GL context and icon, and the devices that go with it.
#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <link.h>
#include <malloc.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Debug.h"
#include "engine/app/LaunchOptions.h"
#include "engine/audio/AudioBackend.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/ImGuiLayer.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/UiRenderer.h"
#include "engine/haptics/Haptics.h"
#include "engine/host/DesktopApp.h"
#include "engine/host/ImGuiSdlInput.h"
#include "engine/host/InputRecorder.h"
#include "engine/host/OpenALAudio.h"
#include "engine/host/SdlRumble.h"
#include "engine/scene/Screen.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {

bool HasDisplayServer() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Keeps the loaded GL driver in memory until the process exits. Mesa makes one-time allocations
// the first time a context is created and frees them never; once SDL unloads the driver with the
// window they are no longer reachable, which leak checkers then report against an unnamed
// module. Resident, the driver keeps them reachable, and a later window skips reloading it.
void PinGlDriver() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string::npos ||
                name.find("libgallium") != std::string::npos)
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            return 0;
        },
        &drivers);
    for (const std::string& name : drivers)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// The game's own sushi roll, drawn by code like every sprite of the UI.
void SetWindowIcon(SDL_Window* window) {
    const std::shared_ptr<Sprite> sprite = MakeBuiltinSprite("Sushi01");
    if (!sprite) return;
    constexpr int kSize = 64;
    std::vector<uint8_t> pixels = sprite->Rasterize(kSize, kSize);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32,
                                                           kSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

bool DesktopApp::Open() {
    // A software GL driver frees and takes back blocks of several hundred kilobytes every
    // picture; with glibc's default thresholds each round trip hands the pages back to the
    // kernel and faults them in again, a tenth of the main thread's time. Keep them.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    const bool fast = options_.benchRender || !options_.screenshotFile.empty();
    if (options_.benchRender) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "2", 0);
    } else if (!options_.screenshotFile.empty() && !HasDisplayServer()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    // Touch screens also send synthetic mouse events; the finger is handled as itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) !=
        0) {
        Debug::LogError(fmt::format("desktop: SDL cannot start: {}", SDL_GetError()));
        return false;
    }
    sdlUp_ = true;
    const bool es = RequestedGlApi() == GlApi::Es30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.recordFile.empty()) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow("Maki Run", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kWindowWidth, kWindowHeight, flags);
    if (!window_) {
        Debug::LogError(fmt::format("desktop: cannot open a window: {}", SDL_GetError()));
        return false;
    }
    SetWindowIcon(window_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Debug::LogError(fmt::format("desktop: no {} context: {}",
                                    es ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError()));
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    PinGlDriver();
    vsync_ = !fast && SDL_GL_SetSwapInterval(1) == 0;
    if (fast) SDL_GL_SetSwapInterval(0);
    renderer_ = std::make_unique<Renderer>();
    // On a software rasteriser the edge filter costs about a third of a picture and reading the
    // shadow map in the picture that draws it stalls for half of one. A player there is better
    // served by a steady frame rate, so live play keeps hard edges and samples the previous
    // picture's shadows; stills (--screenshot), where the time a picture takes does not matter,
    // get both at full quality.
    if (renderer_->antiAliasing == Renderer::AntiAliasing::EdgeFilter &&
        options_.screenshotFile.empty()) {
        renderer_->antiAliasing = Renderer::AntiAliasing::None;
        renderer_->shadowsFromLastPicture = true;
    }
    try {
        ui_ = std::make_unique<UiRenderer>();
        ui_->Attach(*renderer_);
    } catch (const std::exception& e) {
        Debug::LogWarning(fmt::format("desktop: the UI is not drawn: {}", e.what()));
    }
    imgui_ = std::make_unique<ImGuiLayer>();
    imguiInput_ = std::make_unique<ImGuiSdlInput>(*imgui_, window_, context_);
    renderer_->AddOverlay([this](int w, int h) { imgui_->Frame(w, h, kStep); });
    UpdateScreenSize();
    Debug::Log(fmt::format("desktop: {} x {} pixels on {} ({}), {}", Screen::width, Screen::height,
                           reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                           SDL_GetCurrentVideoDriver(), vsync_ ? "vsync" : "timer-paced"));

    AudioBackend::Install(OpenALAudioBackend::Open());
    Haptics::Install(std::make_unique<SdlRumbleBackend>());

    renderHook_ = FrameLoop::Instance().AddHook(FramePhase::Render, [this](float) {
        if (!drawThisStep_) return;
        renderer_->Render(Screen::width, Screen::height);
        if (finishRender_) glFinish();
    });
    if (!options_.recordFile.empty())
        recorder_ = std::make_unique<InputRecorder>(kStep, LaunchOptions::seed.value_or(1u),
                                                    Screen::width, Screen::height);
    return true;
}

void DesktopApp::Shutdown() {
    if (renderHook_) FrameLoop::Instance().RemoveHook(renderHook_);
    renderHook_ = 0;
    if (sdlUp_) {
        // Back to the null outputs before the devices they use go away.
        AudioBackend::Install(nullptr);
        Haptics::Install(nullptr);
    }
    imguiInput_.reset();
    imgui_.reset();
    ui_.reset();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    events_.CloseControllers();
    if (sdlUp_) SDL_Quit();
    sdlUp_ = false;
}

// The drawable, not the window: with high DPI they differ, and without a window manager full
// screen resizes the window behind our back.
void DesktopApp::UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w > 0 && h > 0) {
        Screen::width = w;
        Screen::height = h;
    }
}

void DesktopApp::ToggleFullscreen() {
    if (recorder_) {
        Debug::Log("desktop: full screen is off while recording");
        return;
    }
    fullscreen_ = !fullscreen_;
    // Full screen on a desktop is the window manager's job: SDL asks it and reports the new size
    // at once. With no window manager nobody resizes the X window, and the picture, laid out for
    // the whole screen, would be cut to the old window. So the window is first moved and sized to
    // cover its display by hand (the same request either way), and put back on the way out.
    if (fullscreen_) {
        SDL_GetWindowPosition(window_, &windowedRect_.x, &windowedRect_.y);
        SDL_GetWindowSize(window_, &windowedRect_.w, &windowedRect_.h);
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        }
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(fmt::format("desktop: cannot change full screen: {}", SDL_GetError()));
        fullscreen_ = !fullscreen_;
        return;
    }
    if (!fullscreen_ && windowedRect_.w > 0) {
        SDL_SetWindowSize(window_, windowedRect_.w, windowedRect_.h);
        SDL_SetWindowPosition(window_, windowedRect_.x, windowedRect_.y);
    }
    // The GL driver sizes its buffers to the window at a swap; one now makes the very next
    // picture (a screenshot, say) the new size.
    SDL_GL_SwapWindow(window_);
    UpdateScreenSize();
    Debug::Log(fmt::format("desktop: full screen {}, {} x {} pixels", fullscreen_ ? "on" : "off",
                           Screen::width, Screen::height));
}

}  // namespace engine
