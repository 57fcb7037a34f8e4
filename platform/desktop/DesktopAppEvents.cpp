/*
 * Turns SDL events into queued pointer and key events and into calls on the owner's callbacks.
 * Handle is the entry point: window events change the minimised and focus flags, and UpdatePause
 * then compares the combined state with the one noted before the change. The mouse and finger
 * branches share mouseDown_ and finger_, which shut each other out, so a press, its moves and its
 * release come from one device. Input is not called from here; events wait in DesktopInput.
 */
#include "platform/desktop/DesktopAppEvents.h"

#include <SDL.h>

#include <algorithm>

#include "platform/time/FrameLoop.h"

namespace platform {

namespace {

// Scancodes stand for physical key positions, so A and D stay in the same place on every keyboard
// layout. None makes Handle drop the key.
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

}  // namespace

void DesktopAppEvents::Pointer(InputEvent::Kind kind, glm::vec2 viewport) {
    InputEvent e;
    e.kind = kind;
    // A drag past the edge still gives a usable position: x = 1.2 is queued as 1.0.
    e.viewport = glm::clamp(viewport, glm::vec2(0.0f), glm::vec2(1.0f));
    input_.Push(e);
}

void DesktopAppEvents::UpdatePause(bool wasPaused) {
    // Only a change of the combined state goes on. Losing the focus and then minimising gives
    // false to true, then true to true, so the second event returns here.
    if (!actions_.pauses || paused() == wasPaused) return;
    FrameLoop::Instance().Pause(paused());
    if (actions_.paused) actions_.paused(paused());
}

void DesktopAppEvents::Handle(const SDL_Event& ev, glm::ivec2 windowSize) {
    // A size of zero would make the divisions below fail, so each side counts as at least one
    // point.
    const glm::vec2 size = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    auto mouse = [&](int x, int y) {
        // Takes the middle of the point and flips y, since SDL counts from the top. In a window
        // 960 high, y = 0 gives 1 - 0.5/960, about 0.9995.
        return glm::vec2((static_cast<float>(x) + 0.5f) / size.x,
                         1.0f - (static_cast<float>(y) + 0.5f) / size.y);
    };
    // Must be read before the switch changes the flags, or UpdatePause would see no difference.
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
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT &&
                !finger_) {
                mouseDown_ = true;
                Pointer(InputEvent::Kind::PointerDown, mouse(ev.button.x, ev.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Tests the accepted press, not the button's state, so a press ignored while a finger
            // held the pointer produces no moves.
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
                // SDL gives finger positions as fractions of the window already, so only y needs
                // flipping.
                Pointer(InputEvent::Kind::PointerDown, {ev.tfinger.x, 1.0f - ev.tfinger.y});
            }
            break;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so this also rejects motion when no finger owns the
            // pointer, as well as that of a second finger.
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
            // A held key counts once; repeats would otherwise call the key action again and again.
            if (ev.key.repeat) break;
            const KeyCode key = KeyFromScancode(ev.key.keysym.scancode);
            if (key == KeyCode::None) break;
            if (actions_.key) actions_.key(key);
            InputEvent e;
            e.kind = InputEvent::Kind::Key;
            e.key = key;
            input_.Push(e);
            break;
        }
        default:
            break;
    }
}

}  // namespace platform
