// DesktopInput: the window's pointer and key events, handed to Input one per game step.
//
// Why one per step: a recorded run has to replay headless exactly, and a script step feeds one
// event and runs one frame. Handing the game at most one event per fixed step makes each step of
// the desktop loop correspond to one script step, so what the game saw live is what it sees on
// replay. Moves (of the pointer, or of the stick) that pile up between steps collapse into the
// last one (only where the pointer or the stick ended up matters); presses, releases and keys are
// never merged or dropped, so a click faster than a frame still arrives as a press in one step and
// a release in the next.
//
// Positions travel as viewport fractions and become pixels when fed (InputEvent::Feed), with
// the same float arithmetic a headless script uses, so live and replayed pixels are
// bit-identical.
//
// Room engine/host: the window and its devices (SDL, the GL context, OpenAL); it may include
// engine/gl, never the other way round.
#pragma once

#include <deque>
#include <optional>

#include "engine/input/InputEvent.h"

namespace engine {

class DesktopInput {
public:
    void Push(const InputEvent& e);
    // Before a step: feeds the next event (if any) to Input and returns it as fed.
    std::optional<InputEvent> FeedOne();
    bool empty() const { return queue_.empty(); }
    void Clear() { queue_.clear(); }

private:
    std::deque<InputEvent> queue_;
};

}  // namespace engine
