// DesktopInput: the window's pointer and key events, handed to Input one per game step.
//
// Why one per step: a recorded run has to replay headless exactly, and a script step feeds one
// event and runs one frame. Handing the game at most one event per fixed step makes each step of
// the desktop loop correspond to one script step, so what the game saw live is what it sees on
// replay. Moves that pile up between steps collapse into the last one (only where the pointer
// ended up matters); presses, releases and keys are never merged or dropped, so a click faster
// than a frame still arrives as a press in one step and a release in the next.
//
// Positions travel as viewport fractions (0..1, origin bottom-left) and become pixels of the
// current Screen size at the moment they are fed, with the same float arithmetic a headless
// script uses, so live and replayed pixels are bit-identical.
#pragma once

#include <deque>
#include <glm/glm.hpp>
#include <optional>

#include "platform/input/Input.h"

namespace platform {

struct DesktopEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key };
    Kind kind = Kind::PointerMove;
    glm::vec2 viewport{0.0f};  // pointer events
    KeyCode key = KeyCode::None;
};

class DesktopInput {
public:
    void Push(const DesktopEvent& e);
    // Before a step: feeds the next event (if any) to Input and returns it.
    std::optional<DesktopEvent> FeedOne();
    bool empty() const { return queue_.empty(); }
    void Clear() { queue_.clear(); }

    // Viewport fraction to Screen pixels, as the headless runner converts script positions.
    static glm::vec2 Pixels(glm::vec2 viewport);

private:
    std::deque<DesktopEvent> queue_;
};

}  // namespace platform
