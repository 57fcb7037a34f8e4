/*
 * Turns a screen-independent event into the matching Input::Feed call and returns a copy that can
 * be recorded. Pointer positions become pixels at this point, using the Screen size of the moment,
 * and the event takes effect at the next Input::Sample.
 */
#include "engine/input/InputEvent.h"

#include "engine/scene/Screen.h"

namespace engine {

glm::vec2 InputEvent::Pixels(glm::vec2 viewport) {
    return {viewport.x * static_cast<float>(Screen::width),
            viewport.y * static_cast<float>(Screen::height)};
}

InputEvent InputEvent::Feed() const {
    InputEvent fed = *this;
    switch (kind) {
        case Kind::PointerDown:
            Input::FeedPointerDown(Pixels(viewport));
            break;
        case Kind::PointerMove:
            Input::FeedPointerMove(Pixels(viewport));
            break;
        case Kind::PointerUp:
            if (atPointer) {
                // This is the position as of the last Sample; moves still queued are not counted.
                const glm::vec2 at = Input::mousePosition();
                Input::FeedPointerUp(at);
                fed.viewport = {at.x / static_cast<float>(Screen::width),
                                at.y / static_cast<float>(Screen::height)};
                // The copy now carries its own position, so feeding it again releases there and
                // not wherever the pointer is by then.
                fed.atPointer = false;
            } else {
                Input::FeedPointerUp(Pixels(viewport));
            }
            break;
        case Kind::Key:
            Input::FeedKey(key);
            break;
        case Kind::KeyDown:
            Input::FeedKeyDown(key);
            break;
        case Kind::KeyUp:
            Input::FeedKeyUp(key);
            break;
        case Kind::Stick:
            Input::FeedStick(value);
            break;
    }
    return fed;
}

}  // namespace engine
