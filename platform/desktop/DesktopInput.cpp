/*
 * Queues events in arrival order until FeedOne hands the oldest to Input, one per call.
 */
#include "platform/desktop/DesktopInput.h"

#include "platform/scene/Screen.h"

namespace platform {

void DesktopInput::Push(const DesktopEvent& e) {
    // Only neighbouring moves merge: down, move, move, up becomes down, move, up, keeping the last
    // position before the release.
    if (e.kind == DesktopEvent::Kind::PointerMove && !queue_.empty() &&
        queue_.back().kind == DesktopEvent::Kind::PointerMove) {
        queue_.back() = e;
        return;
    }
    queue_.push_back(e);
}

glm::vec2 DesktopInput::Pixels(glm::vec2 viewport) {
    // The screen size is read when feeding, not when queuing, so a resize in between is taken into
    // account.
    return {viewport.x * static_cast<float>(Screen::width),
            viewport.y * static_cast<float>(Screen::height)};
}

std::optional<DesktopEvent> DesktopInput::FeedOne() {
    if (queue_.empty()) return std::nullopt;
    const DesktopEvent e = queue_.front();
    queue_.pop_front();
    switch (e.kind) {
        case DesktopEvent::Kind::PointerDown:
            Input::FeedPointerDown(Pixels(e.viewport));
            break;
        case DesktopEvent::Kind::PointerMove:
            Input::FeedPointerMove(Pixels(e.viewport));
            break;
        case DesktopEvent::Kind::PointerUp:
            Input::FeedPointerUp(Pixels(e.viewport));
            break;
        case DesktopEvent::Kind::Key:
            Input::FeedKey(e.key);
            break;
    }
    // The returned copy still holds viewport fractions, not pixels.
    return e;
}

}  // namespace platform
