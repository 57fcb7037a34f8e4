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
// Keys the game knows go to `key` (when pressed) and to DesktopInput (pressed and released);
// the owner acts on F1, F11 and F12. Losing the focus lets go of every key held, so a steering
// key released in another window does not steer on when the game comes back.
//
// Gamepads (SDL's game controller API): every pad SDL reports, at start or plugged in later, is
// opened and closed again when it goes. Its A and B buttons are the keys PadA and PadB, the
// d-pad's left and right the arrow keys, and the left stick's x travels as Stick events, sent
// only when the value past the dead zone changes, so a stick resting with a little drift sends
// nothing. A pad that goes away lets go of whatever it held.
//
// Room engine/host: the window and its devices (SDL, the GL context, OpenAL); it may include
// engine/gl, never the other way round.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <vector>

#include "engine/host/DesktopInput.h"
#include "engine/input/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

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
    ~DesktopAppEvents() { CloseControllers(); }
    DesktopAppEvents(const DesktopAppEvents&) = delete;
    DesktopAppEvents& operator=(const DesktopAppEvents&) = delete;
    void SetActions(Actions actions) { actions_ = std::move(actions); }

    // One event of a window `windowSize` points large.
    void Handle(const SDL_Event& ev, glm::ivec2 windowSize);
    bool paused() const { return minimised_ || unfocused_; }
    size_t controllers() const { return controllers_.size(); }
    // Before SDL shuts down.
    void CloseControllers();

private:
    void Pointer(InputEvent::Kind kind, glm::vec2 viewport);
    void Key(InputEvent::Kind kind, KeyCode key);
    void PadButton(int button, bool down);
    void ReleaseKeys(std::vector<KeyCode>& held);
    void Stick(float value);
    void UpdatePause(bool wasPaused);

    DesktopInput& input_;
    Actions actions_;
    bool minimised_ = false;
    bool unfocused_ = false;
    bool mouseDown_ = false;
    std::optional<int64_t> finger_;
    std::map<int32_t, _SDL_GameController*> controllers_;  // by joystick instance id
    std::vector<KeyCode> padHeld_;
    std::vector<KeyCode> keysHeld_;
    float stickSent_ = 0.0f;  // past the dead zone
};

}  // namespace engine
