// ScrollRect: a scroll view. Dragging moves `content` inside `viewport` (the own rectangle when
// not set) along the enabled axes; on release it keeps its velocity (with inertia) and slows
// down by decelerationRate per second. Clamped movement keeps the content covering the
// viewport; Elastic lets a drag pull past the edge and springs back after it. A disabled scroll
// view does not start drags or move, but a drag in progress still reports its end.
// onBeginDrag / onDrag / onEndDrag carry the press position and the current position.
#pragma once

#include <glm/glm.hpp>

#include "engine/content/EnumNames.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <class T>
class TypeBuilder;

class ScrollRect : public Component {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    glm::vec2 velocity{0.0f};

    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onEndDrag;

    bool IsDragging() const { return dragging_; }
    void StopMovement() { velocity = glm::vec2(0.0f); }

    // Called by the event system.
    void OnBeginDrag(const PointerEventData& e);
    void OnDrag(const PointerEventData& e);
    void OnEndDrag(const PointerEventData& e);

    void LateUpdate() override;

    static void Describe(TypeBuilder<ScrollRect>& t);

private:
    RectTransform* View();
    // How far the content must move to sit inside the movement bounds.
    glm::vec2 Overshoot();
    float Scale();

    bool dragging_ = false;
    glm::vec2 contentStart_{0.0f};
};

}  // namespace engine

MAKIRUN_ENUM(engine::ScrollRect::MovementType, Unrestricted, Elastic, Clamped)
