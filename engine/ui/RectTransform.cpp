/*
 * Turns anchors, pivot and size into a rectangle and a local position. rect() works from the
 * fields alone, while UpdateLayout writes Transforms from the layout root down to this object. The
 * world corner and screen rectangle queries run UpdateLayout first, so they see field changes made
 * just before. No result is cached.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"

namespace engine {

// Also null when the direct parent has no RectTransform: such an object in between starts a new
// layout root.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    glm::vec2 size = sizeDelta;
    // Adds the anchors' span of the parent: parent width 800, anchors 0 to 1 and sizeDelta.x -20
    // give 780. A root is just sizeDelta large.
    if (const RectTransform* parent = parentRect())
        size += parent->rect().size() * (anchorMax - anchorMin);
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 p) {
    // Only z reaches the Transform at once; x and y wait for the next layout.
    anchoredPosition = glm::vec2(p);
    glm::vec3 local = transform().localPosition();
    local.z = p.z;
    transform().SetLocalPosition(local);
}

void RectTransform::ApplyOwnLayout() {
    RectTransform* parent = parentRect();
    if (!parent) {
        if (Canvas* c = GetComponent<Canvas>()) c->DriveRootRect();
        return;
    }
    // Must come before the fields are used below, because the grid overwrites this rectangle's
    // anchors, size and anchored position.
    if (GridLayoutGroup* grid = parent->GetComponent<GridLayoutGroup>())
        if (grid->isActiveAndEnabled()) grid->SetLayout();
    const Rect pr = parent->rect();
    const glm::vec2 lo = pr.min() + pr.size() * anchorMin;
    const glm::vec2 hi = pr.min() + pr.size() * anchorMax;
    // The pivot picks the point between the anchors: a parent spanning -100 to 100, anchors 0 and
    // 1 and pivot 0.25 give -50.
    const glm::vec2 reference = lo + (hi - lo) * pivot;
    const glm::vec2 p = reference + anchoredPosition;
    const float z = transform().localPosition().z;
    transform().SetLocalPosition({p.x, p.y, z});
}

void RectTransform::UpdateLayout() {
    // Parents first: a child's place depends on its parent's rectangle and position. Walked by
    // recursion (as deep as the canvas) so that a layout asked for every frame allocates nothing.
    if (RectTransform* parent = parentRect()) parent->UpdateLayout();
    ApplyOwnLayout();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    UpdateLayout();
    const Rect r = rect();
    const glm::mat4 m = transform().localToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height),
            at(r.x + r.width, r.y)};
}

Rect RectTransform::ScreenRect() {
    const auto c = GetWorldCorners();
    // Checks all four corners, since after a rotation the first need not be the lowest or
    // leftmost.
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const glm::vec3& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine

MAKIRUN_COMPONENT(engine::RectTransform, "RectTransform")
