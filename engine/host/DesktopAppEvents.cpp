/*
 * Turns one SDL event at a time into input events pushed to DesktopInput, or into calls of the
 * owner's actions. Handle is the way in: it sorts the event by type, converts its position, key or
 * axis value, and passes that to the small methods above it. The pressed state kept between events
 * (the mouse flag, the finger id and the two lists of held keys) decides whether a later move or
 * release still counts. The window flags work the same way for pausing: Handle notes the state
 * before an event and UpdatePause acts on the difference.
 */
#include "engine/host/DesktopAppEvents.h"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>

#include "engine/app/Debug.h"
#include "engine/time/FrameLoop.h"

namespace engine {

namespace {

// Scancodes name places on the keyboard, not letters, so A and D stay under the same fingers on
// other layouts. A key not listed becomes None, which Handle drops on the press and therefore
// never finds in keysHeld_ on the release.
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

// The d-pad gives the same codes as the arrow keys, which is why pad presses are tracked in a list
// of their own, padHeld_, apart from keysHeld_.
KeyCode KeyFromPadButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::PadB;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::Right;
        default:
            return KeyCode::None;
    }
}

}  // namespace

void DesktopAppEvents::Key(InputEvent::Kind kind, KeyCode key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    input_.Push(e);
}

// Sends only changes. The list is shared by all pads: if A goes down on one pad and then on a
// second, the second press finds PadA held and sends nothing; the first release sends KeyUp, and
// the other one is ignored.
void DesktopAppEvents::PadButton(int button, bool down) {
    const KeyCode key = KeyFromPadButton(button);
    if (key == KeyCode::None) return;
    const bool held = std::find(padHeld_.begin(), padHeld_.end(), key) != padHeld_.end();
    if (down == held) return;
    if (down) {
        padHeld_.push_back(key);
        Key(InputEvent::Kind::KeyDown, key);
    } else {
        std::erase(padHeld_, key);
        Key(InputEvent::Kind::KeyUp, key);
    }
}

// Takes keysHeld_ or padHeld_ itself, by reference. Emptying it matters: the real release may
// still arrive later, and must then find nothing to let go of.
void DesktopAppEvents::ReleaseKeys(std::vector<KeyCode>& held) {
    for (KeyCode key : held) Key(InputEvent::Kind::KeyUp, key);
    held.clear();
}

// The value past the dead zone serves only to detect a change; the event carries the raw value.
void DesktopAppEvents::Stick(float value) {
    const float past = Input::StickDeadZone(value);
    if (past == stickSent_) return;
    stickSent_ = past;
    InputEvent e;
    e.kind = InputEvent::Kind::Stick;
    e.value = value;
    input_.Push(e);
}

// Emptying the map makes a second call harmless, as when the owner closes the pads before SDL
// shuts down and the destructor comes here again.
void DesktopAppEvents::CloseControllers() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    controllers_.clear();
}

// A drag can leave the window while the button is held; a mouse x of -10 then becomes 0, the left
// edge.
void DesktopAppEvents::Pointer(InputEvent::Kind kind, glm::vec2 viewport) {
    InputEvent e;
    e.kind = kind;
    e.viewport = glm::clamp(viewport, glm::vec2(0.0f), glm::vec2(1.0f));
    input_.Push(e);
}

// Expects the flags to be updated already and wasPaused to be read before that. When a minimised
// window then loses the focus, both values are true and nothing happens. With pauses off the flags
// are still kept, but neither the loop nor the owner hears of it.
void DesktopAppEvents::UpdatePause(bool wasPaused) {
    if (!actions_.pauses || paused() == wasPaused) return;
    FrameLoop::Instance().Pause(paused());
    if (actions_.paused) actions_.paused(paused());
}

void DesktopAppEvents::Handle(const SDL_Event& ev, glm::ivec2 windowSize) {
    // At least one point each way, so that mouse() never divides by zero.
    const glm::vec2 size = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    // Aims at the middle of the point and turns y upwards: in a window of 200 x 100, a click at
    // (0, 0) gives (0.0025, 0.995).
    auto mouse = [&](int x, int y) {
        return glm::vec2((static_cast<float>(x) + 0.5f) / size.x,
                         1.0f - (static_cast<float>(y) + 0.5f) / size.y);
    };
    const bool wasPaused = paused();
    switch (ev.type) {
        case SDL_QUIT:
            if (actions_.quit) actions_.quit();
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    if (actions_.quit) actions_.quit();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    unfocused_ = true;
                    // The releases are pushed before UpdatePause, below, pauses the loop.
                    ReleaseKeys(keysHeld_);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    unfocused_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    if (actions_.resized) actions_.resized();
                    break;
                default:
                    break;
            }
            UpdatePause(wasPaused);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A press refused because a finger is down leaves mouseDown_ false, so its moves and
            // its release are dropped too.
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT &&
                !finger_) {
                mouseDown_ = true;
                Pointer(InputEvent::Kind::PointerDown, mouse(ev.button.x, ev.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
                Pointer(InputEvent::Kind::PointerMove, mouse(ev.motion.x, ev.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT &&
                mouseDown_) {
                mouseDown_ = false;
                Pointer(InputEvent::Kind::PointerUp, mouse(ev.button.x, ev.button.y));
            }
            break;
        case SDL_FINGERDOWN:
            if (!finger_ && !mouseDown_) {
                finger_ = ev.tfinger.fingerId;
                Pointer(InputEvent::Kind::PointerDown, {ev.tfinger.x, 1.0f - ev.tfinger.y});
            }
            break;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so this also rejects fingers that never became the
            // pointer. SDL gives touch positions as fractions already; just y needs turning.
            if (finger_ == ev.tfinger.fingerId)
                Pointer(InputEvent::Kind::PointerMove, {ev.tfinger.x, 1.0f - ev.tfinger.y});
            break;
        case SDL_FINGERUP:
            if (finger_ == ev.tfinger.fingerId) {
                finger_.reset();
                Pointer(InputEvent::Kind::PointerUp, {ev.tfinger.x, 1.0f - ev.tfinger.y});
            }
            break;
        case SDL_KEYDOWN: {
            if (ev.key.repeat) break;
            const KeyCode key = KeyFromScancode(ev.key.keysym.scancode);
            if (key == KeyCode::None) break;
            if (actions_.key) actions_.key(key);
            // Each key is listed once, so the single erase on release removes it completely.
            if (std::find(keysHeld_.begin(), keysHeld_.end(), key) == keysHeld_.end())
                keysHeld_.push_back(key);
            Key(InputEvent::Kind::KeyDown, key);
            break;
        }
        case SDL_KEYUP: {
            const KeyCode key = KeyFromScancode(ev.key.keysym.scancode);
            const auto held = std::find(keysHeld_.begin(), keysHeld_.end(), key);
            if (held == keysHeld_.end()) break;  // let go of already, or pressed elsewhere
            keysHeld_.erase(held);
            Key(InputEvent::Kind::KeyUp, key);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is the device index here; the pad's events name its instance id.
            SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
            if (!pad) {
                Debug::LogWarning(
                    fmt::format("desktop: gamepad {} cannot be opened ({}); it is not used",
                                ev.cdevice.which, SDL_GetError()));
                break;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // SDL counts how often a pad is opened, so the close here gives back the extra open
            // and the stored pointer stays valid.
            if (controllers_.count(id)) {
                SDL_GameControllerClose(pad);  // a pad already open is kept once
                break;
            }
            controllers_[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            Debug::Log(fmt::format("desktop: gamepad connected: {}", name ? name : "unnamed"));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Unlike in the added event, `which` is the instance id here, the key of the map.
            const auto it = controllers_.find(ev.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                Debug::Log("desktop: gamepad disconnected");
            }
            // What a pad held when it went is let go; with another pad still in, its next move
            // or press takes over.
            ReleaseKeys(padHeld_);
            // A pad that is gone reports no more axis motion, so its stick has to be centred for
            // it.
            Stick(0.0f);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // The axis runs from -32768 to 32767, so full left would come out slightly below -1
            // without the limit.
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                Stick(std::max(-1.0f, static_cast<float>(ev.caxis.value) / 32767.0f));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            PadButton(ev.cbutton.button, ev.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

}  // namespace engine
