// DesktopApp: pictures: F12's into the data folder, and the --screenshot mode.
#include <SDL.h>
#include <fmt/format.h>

#include <filesystem>

#include "engine/app/Debug.h"
#include "engine/host/DesktopApp.h"
#include "engine/host/Screenshot.h"
#include "engine/scene/Screen.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

// Right after a drawn step, before the swap: the back buffer holds the picture.
void DesktopApp::WritePendingScreenshot() {
    if (!screenshotPending_) return;
    // Cleared before the write, so a failed one is reported once and not tried again after every
    // step.
    screenshotPending_ = false;
    const std::filesystem::path file = Screenshot::DefaultPath();
    if (Screenshot::Write(file, Screen::width, Screen::height))
        Debug::Log(fmt::format("desktop: screenshot saved to {}", file.string()));
    else
        Debug::LogWarning(fmt::format("desktop: cannot write {}", file.string()));
}

// Steps without drawing until the step that will reach screenshotAt, and draws just that one: with
// steps of 0.25 s and a target of 1 s, it is the step starting at 0.75 s. Returns 1 if the file
// cannot be written; quitting earlier leaves no picture and returns 0.
int DesktopApp::TakeScreenshot() {
    const std::string& file = options_.screenshotFile;
    while (!quit_) {
        PumpEvents();
        if (quit_) break;
        const bool last = Time::time + StepSeconds() >= options_.screenshotAt;
        Step(last);
        if (!last) continue;
        // Must come before the swap, after which the contents of the back buffer are undefined.
        const bool ok = Screenshot::Write(file, Screen::width, Screen::height);
        SDL_GL_SwapWindow(window_);
        if (!Application::quitRequested) FrameLoop::Instance().Quit();
        if (!ok) {
            Debug::LogError(fmt::format("desktop: cannot write the screenshot {}", file));
            return 1;
        }
        Debug::Log(fmt::format("desktop: screenshot of {} x {} at {:.2f} s saved to {}",
                               Screen::width, Screen::height, Time::time, file));
        return 0;
    }
    if (!Application::quitRequested) FrameLoop::Instance().Quit();
    return 0;
}

}  // namespace engine
