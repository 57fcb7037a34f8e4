/*
 * Queues input events in arrival order, merging adjacent moves, and feeds them out one per call.
 */
#include "engine/host/DesktopInput.h"

namespace engine {

void DesktopInput::Push(const InputEvent& e) {
    const bool collapses =
        e.kind == InputEvent::Kind::PointerMove || e.kind == InputEvent::Kind::Stick;
    // Move, press, move stays three entries: only the last entry can be overwritten, so a move
    // never jumps ahead of a press.
    if (collapses && !queue_.empty() && queue_.back().kind == e.kind) {
        queue_.back() = e;
        return;
    }
    queue_.push_back(e);
}

std::optional<InputEvent> DesktopInput::FeedOne() {
    if (queue_.empty()) return std::nullopt;
    const InputEvent e = queue_.front();
    queue_.pop_front();
    return e.Feed();
}

}  // namespace engine
