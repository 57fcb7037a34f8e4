// Selectable: a control the pointer can press and the event system can select (Button).
//
// It takes input when interactable, enabled, active, and inside interactable canvas groups.
// It tints its target graphic by state: normal, pressed, disabled.
#pragma once

#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78431374f, 0.78431374f, 0.78431374f, 1.0f};
    Color disabledColor{0.78431374f, 0.78431374f, 0.78431374f, 0.5019608f};

    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    void SetPressed(bool pressed);
    // Applies the state's tint to the target graphic (the event system calls it as states change).
    void UpdateTint();

    void Awake() override;
    void OnEnable() override { UpdateTint(); }
    void OnDisable() override;

    template <class T, class B>
    static void DescribeSelectable(B& t) {
        t.Field("interactable", &T::interactable)
            .Field("targetGraphic", &T::targetGraphic)
            .Field("normalColor", &T::normalColor)
            .Field("pressedColor", &T::pressedColor)
            .Field("disabledColor", &T::disabledColor);
    }

private:
    bool pressed_ = false;
};

}  // namespace engine
