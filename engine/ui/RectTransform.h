// RectTransform: the layout rectangle of a UI object, kept alongside its Transform.
//
// Anchors (fractions of the parent's rectangle), pivot (fraction of this one), anchored
// position (pivot's offset from the anchor reference point) and size delta (size beyond the
// anchors' span) decide the rectangle, in layout units of the parent's local space. The
// Transform's local x and y follow from them: they are written whenever the layout is read
// (world corners, screen rectangles), walking from the canvas down, so fields written by
// content, code or tweens take effect without a separate layout call. A root canvas drives its
// own rectangle (see Canvas).
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class RectTransform : public Component {
public:
    using MarkedKind = RectTransform;
    RectTransform() { MarkKind<RectTransform>(); }
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Local rectangle around the pivot.
    Rect rect() const;
    // The parent's layout rectangle, or null when this is a layout root.
    RectTransform* parentRect() const;
    glm::vec3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(glm::vec3 p);

    // Brings this rectangle's Transform (and its ancestors') up to date with the fields.
    void UpdateLayout();
    // Corners in world space: bottom left, top left, top right, bottom right. For a
    // screen-space canvas world space is screen pixels (origin bottom left).
    std::array<glm::vec3, 4> GetWorldCorners();
    // Axis-aligned bounds of the world corners, in pixels for screen-space canvases.
    Rect ScreenRect();

    static void Describe(TypeBuilder<RectTransform>& t);

private:
    void ApplyOwnLayout();
};

}  // namespace engine
