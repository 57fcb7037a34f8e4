// InputEvent: one pointer, key or stick event in a form that does not depend on the screen, so
// a scripted run and a live window hand the game the same thing.
//
// Positions are viewport fractions (0..1, origin bottom-left) and become pixels of the current
// Screen size only when fed, with the one float conversion every path uses, so a position
// recorded in a window and replayed headless lands on the same pixel. A release may instead be
// "where the pointer is", as a script's {"pointerUp": true} says.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct InputEvent {
    // Key is a tap (pressed and released); KeyDown and KeyUp hold a key between them; Stick sets
    // the left stick's x until the next Stick.
    enum class Kind { PointerDown, PointerMove, PointerUp, Key, KeyDown, KeyUp, Stick };
    Kind kind = Kind::PointerMove;
    glm::vec2 viewport{0.0f};  // pointer events
    bool atPointer = false;    // PointerUp: at the pointer's current position, not `viewport`
    KeyCode key = KeyCode::None;
    float value = 0.0f;  // Stick: -1 (left) .. 1 (right)

    // Viewport fraction to Screen pixels.
    static glm::vec2 Pixels(glm::vec2 viewport);
    // Hands the event to Input for the next frame and returns it with its position resolved.
    InputEvent Feed() const;
};

// Input expanded one entry a frame (empty: nothing that frame), with the frame step it was
// written for.
struct FrameInputs {
    float dt = 1.0f / 60.0f;
    std::vector<std::optional<InputEvent>> frames;
};

}  // namespace engine
