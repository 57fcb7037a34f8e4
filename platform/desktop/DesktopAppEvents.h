// DesktopAppEvents: the window's SDL events turned into what the game sees.
//
// Pointer: the left mouse button and the first finger are the one primary pointer (whichever
// pressed first owns it until it lifts); touch screens' synthetic mouse events are ignored, and
// the pointer moves only while pressed. Positions go to DesktopInput as viewport fractions
// (origin bottom-left) of the window in points, clamped to the window.
//
// Application: closing the window is the quit. The game is paused while the window is
// minimised or has lost the focus, and resumes once it is shown and focused again: FrameLoop
// pauses (the game saves on pause) when the first of the two happens and resumes when the last
// one ends, so a minimise (which also loses the focus) pauses and resumes once.
//
// Keys the game knows go to `key` and to DesktopInput; the owner acts on F1, F11 and F12.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>

#include "platform/desktop/DesktopInput.h"
#include "platform/input/Input.h"

union SDL_Event;

namespace platform {

class DesktopAppEvents {
public:
    struct Actions {
        std::function<void()> quit;
        std::function<void(bool paused)> paused;  // after FrameLoop::Pause
        std::function<void(KeyCode)> key;         // before the key reaches DesktopInput
        std::function<void()> resized;
        // Off for the screenshot and benchmark modes: they run to a game time whatever the
        // window does.
        bool pauses = true;
    };

    explicit DesktopAppEvents(DesktopInput& input) : input_(input) {}
    void SetActions(Actions actions) { actions_ = std::move(actions); }

    // One event of a window `windowSize` points large.
    void Handle(const SDL_Event& ev, glm::ivec2 windowSize);
    bool paused() const { return minimised_ || unfocused_; }

private:
    void Pointer(InputEvent::Kind kind, glm::vec2 viewport);
    void UpdatePause(bool wasPaused);

    DesktopInput& input_;
    Actions actions_;
    bool minimised_ = false;
    bool unfocused_ = false;
    bool mouseDown_ = false;
    std::optional<int64_t> finger_;
};

}  // namespace platform
