/*
 * Moves the content's anchored position, by the pointer during a drag and by velocity afterwards;
 * dragging_ decides which of the two is in charge. OnBeginDrag stores the starting position,
 * OnDrag places the content relative to it and measures velocity, and LateUpdate carries on from
 * that velocity after OnEndDrag. Both use Overshoot to find the correction back to the bounds.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::Scale() {
    Canvas* c = gameObject().GetComponentInParent<Canvas>();
    const float s = c ? c->scaleFactor() : 1.0f;
    // Never returns zero or less, because OnDrag divides by it.
    return s > 0.0f ? s : 1.0f;
}

glm::vec2 ScrollRect::Overshoot() {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v || c == v) return glm::vec2(0.0f);
    // Callers have often just changed anchoredPosition; without this the Transform read below
    // would still hold the old place.
    c->UpdateLayout();
    // Content corners in the viewport's space (content is a child of the viewport).
    const glm::vec3 base = v->transform().InverseTransformPoint(c->transform().position());
    const Rect cr = c->rect();
    const glm::vec2 lo = glm::vec2(base) + cr.min(), hi = glm::vec2(base) + cr.max();
    const Rect vr = v->rect();
    glm::vec2 d(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float vlo = vr.min()[axis], vhi = vr.max()[axis];
        // Content at least as long as the view only has to close a gap, and it can have one at one
        // end at most. View 0 to 100 and content 20 to 220 give -20.
        if (hi[axis] - lo[axis] >= vhi - vlo) {
            if (lo[axis] > vlo) d[axis] = vlo - lo[axis];
            if (hi[axis] < vhi) d[axis] = vhi - hi[axis];
        } else {
            // Shorter than the view: rests at the start (left, top).
            d[axis] = axis == 0 ? vlo - lo[axis] : vhi - hi[axis];
        }
    }
    return d;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    dragging_ = true;
    velocity = glm::vec2(0.0f);
    if (RectTransform* c = content.Get()) contentStart_ = c->anchoredPosition;
    onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    RectTransform* c = content.Get();
    if (c) {
        // Uses the whole way since the press, not the last step, so errors don't add up. Dividing
        // turns pixels into layout units: 30 pixels at scale 2 are 15.
        glm::vec2 move = (e.position - e.pressPosition) / Scale();
        if (!horizontal) move.x = 0.0f;
        if (!vertical) move.y = 0.0f;
        const glm::vec2 before = c->anchoredPosition;
        c->anchoredPosition = contentStart_ + move;
        if (movementType == MovementType::Clamped) c->anchoredPosition += Overshoot();
        // Measured after clamping, so pulling against an edge builds up no speed. A zero time step
        // keeps the last value.
        if (Time::deltaTime > 0.0f) velocity = (c->anchoredPosition - before) / Time::deltaTime;
    }
    onDrag.Invoke(e);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    dragging_ = false;
    onEndDrag.Invoke(e);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    const float dt = Time::deltaTime;
    if (!c || dragging_ || dt <= 0.0f) return;
    if (inertia) {
        c->anchoredPosition += velocity * dt;
        // decelerationRate is the share of speed left after one second, whatever the frame rate:
        // at 0.135, 1000 falls to 135. The decay never quite reaches zero, hence the cut-off
        // below.
        velocity *= std::pow(decelerationRate, dt);
        if (glm::length(velocity) < 1.0f) velocity = glm::vec2(0.0f);
    } else {
        velocity = glm::vec2(0.0f);
    }
    if (movementType == MovementType::Unrestricted) return;
    const glm::vec2 d = Overshoot();
    if (d == glm::vec2(0.0f)) return;
    if (movementType == MovementType::Clamped) {
        c->anchoredPosition += d;
        velocity = glm::vec2(0.0f);
    } else {
        // Closes a share of the gap that depends on time, not on frame count: elasticity 0.1 and
        // dt 0.02 give about 0.18. The floor avoids dividing by zero; near it the content snaps
        // back almost at once.
        const float k = 1.0f - std::exp(-dt / std::max(elasticity, 1e-3f));
        c->anchoredPosition += d * k;
        velocity = glm::vec2(0.0f);
    }
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("velocity", &ScrollRect::velocity);
}

}  // namespace engine

MAKIRUN_COMPONENT(engine::ScrollRect, "ScrollRect")
