// Button: a Selectable that raises onClick when the pointer is pressed and released on it.
//
// onClick is an Event<>: Add (a callable, or object and method) returns a token, Remove takes
// it (or the same pair), RemoveAllListeners clears it. Click() raises it as a release would,
// when the button is interactable.
#pragma once

#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

template <class T>
class TypeBuilder;

class ButtonClickedEvent : public Event<> {
public:
    void RemoveAllListeners() { Clear(); }
};

class Button : public Selectable {
public:
    ButtonClickedEvent onClick;

    void Click();

    static void Describe(TypeBuilder<Button>& t);
};

}  // namespace platform
