/*
 * Answers whether a marked button could be pressed right now, going from cheap state checks to a
 * raycast at its centre.
 */
#include "engine/ui/ButtonRole.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Button* ButtonRole::button() const {
    return GetComponent<Button>();
}

bool ButtonRole::Pressable(const EventSystem& events) const {
    Button* b = button();
    if (!isActiveAndEnabled() || !b || !b->IsInteractable()) return false;
    // Written as a negation so that a NaN opacity counts as hidden too.
    if (!(CanvasGroup::AlphaAt(gameObject()) > 0.0f)) return false;
    glm::vec2 centre;
    if (!EventSystem::ScreenCenter(gameObject(), centre)) return false;
    GameObject* hit = events.RaycastTop(centre);
    // The hit may be a child of the button, such as its label, so the nearest Selectable upwards
    // is compared.
    return hit && hit->GetComponentInParent<Selectable>() == b;
}

void ButtonRole::Describe(TypeBuilder<ButtonRole>& t) {
    t.Field("role", &ButtonRole::role);
    t.DumpOnly("pressable", [](const ButtonRole& r) {
        const EventSystem* events = EventSystem::current();
        return events && r.Pressable(*events);
    });
}

}  // namespace engine

MAKIRUN_COMPONENT(engine::ButtonRole, "ButtonRole")
