// ExtensionMethods: small helpers on the first argument that the runner, the pieces, the
// reward screen and the ragdoll builder share. Setters change the value in place, which is why
// they take it by reference.
#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "engine/content/EnumNames.h"
#include "engine/scene/Color.h"
#include "engine/scene/Transform.h"
#include "template_kit/ImageSequencer.h"

class ExtensionMethods {
public:
    enum class GraphSearchType { BreadFirstSearch = 0, DepthFirstSearch = 1 };

    // The transform below aParent whose object is named aName, or nullptr.
    // BreadFirstSearch takes aParent itself and then its descendants level by level, so the
    // shallowest match wins. DepthFirstSearch goes child by child and searches each child's
    // subtree breadth-first before moving to the next child, so a deep match under the first
    // child beats a shallow one under the second; aParent itself is never the answer.
    static engine::Transform* FindDeepChild(
        engine::Transform& aParent, std::string_view aName,
        GraphSearchType type = GraphSearchType::BreadFirstSearch);

    static void SetX(glm::vec3& v, float x) { v.x = x; }
    static void SetY(glm::vec3& v, float y) { v.y = y; }
    static void SetZ(glm::vec3& v, float z) { v.z = z; }
    static void SetX(glm::vec2& v, float x) { v.x = x; }
    static void SetY(glm::vec2& v, float y) { v.y = y; }

    static void SetAlpha(engine::Color& c, float a);
    // Scales the brightness; the result is always opaque.
    static void SetValue(engine::Color& c, float v);

    // Shows the frames one after another on the control, `interval` seconds each, as a routine
    // of the control's own component (see ImageSequencer).
    template <class Control, class Frames>
    static void Sequence(Control& image, const Frames& frames, float interval, bool loop) {
        ImageSequencer::Sequence(image, frames, interval, loop);
    }
};

MAKIRUN_ENUM(ExtensionMethods::GraphSearchType, BreadFirstSearch, DepthFirstSearch)
