/*
 * Tints the target graphic from two inputs, the pressed flag and IsInteractable; the disabled
 * colour wins over the pressed one.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::SetPressed(bool pressed) {
    pressed_ = pressed;
    UpdateTint();
}

void Selectable::UpdateTint() {
    if (Graphic* g = targetGraphic.Get())
        g->tint = !IsInteractable() ? disabledColor : (pressed_ ? pressedColor : normalColor);
}

void Selectable::Awake() {
    // An assigned graphic is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Cleared so that the control does not come back pressed when enabled again.
    pressed_ = false;
    if (Graphic* g = targetGraphic.Get()) g->tint = normalColor;
}

}  // namespace engine
