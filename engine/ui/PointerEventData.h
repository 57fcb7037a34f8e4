// PointerEventData: what a press, drag or release carries (positions in screen pixels, origin
// bottom left).
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
    glm::vec2 position{0.0f};       // where the pointer is now
    glm::vec2 pressPosition{0.0f};  // where it went down
    glm::vec2 delta{0.0f};          // since the last pointer event
    bool dragging = false;
    Ref<GameObject> pointerPress;  // the control that took the press, if any
    Ref<GameObject> pointerDrag;   // the scroll view being dragged, if any
};

}  // namespace engine
