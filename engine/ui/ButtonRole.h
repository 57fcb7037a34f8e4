// ButtonRole: marks a button as the main button of its screen (play, continue, retry, get,
// sell) or as the close button of a panel or view, so that keys and a gamepad can press it.
//
// The event system presses them (EventSystem::PressRole): Return, Space and a pad's A press the
// main button, Escape and a pad's B the close button. The press is the button's own click, the
// one a pointer's release over it gives, so its listeners, sounds and tweens run as for a tap.
//
// Screens are authored content, so which button a key means is authored too: the component
// sits on the object that carries the Button. Of the marked buttons of a role, a key presses one
// that is shown (active, with some opacity), interactable, and that a pointer pressing its centre
// would reach (nothing drawn over it takes the press there); of several such, the one drawn on
// top (screen-space before world-space, then canvas sorting order, then drawing order). When
// there is none, the key does nothing.
#pragma once

#include "engine/content/EnumNames.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
class Button;
class EventSystem;

class ButtonRole : public Component {
public:
    enum class Role { Main, Close };
    Role role = Role::Main;

    // The button it marks (on the same object), or null.
    Button* button() const;
    // Whether a key of its role could press it now (shown, interactable, reachable).
    bool Pressable(const EventSystem& events) const;

    static void Describe(TypeBuilder<ButtonRole>& t);
};

}  // namespace engine

MAKIRUN_ENUM(engine::ButtonRole::Role, Main, Close)
