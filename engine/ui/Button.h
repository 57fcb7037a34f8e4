// Button: a Selectable that raises onClick when the pointer is pressed and released on it.
//
// onClick is an Event<>: Add (a callable, or object and method) returns a token, Remove takes
// it (or the same pair), RemoveAllListeners clears it. Click() raises it as a release would,
// when the button is interactable.
#pragma once

#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class TypeBuilder;

class ButtonClickedEvent : public Event<> {
public:
    void RemoveAllListeners() { Clear(); }
};

// A click listener authored in content: a method, registered for calls by name, of a component
// of the target object ("GameManager.OnGameStartState", or just "OnGameStartState" for the
// first component of the target that has it).
struct PersistentCall {
    Ref<GameObject> target;
    std::string method;
    static void Describe(TypeBuilder<PersistentCall>& t);
};

class Button : public Selectable {
public:
    ButtonClickedEvent onClick;
    // Authored listeners; they join onClick, ahead of those added in code, when the button wakes.
    std::vector<PersistentCall> onClickCalls;

    void Awake() override;
    void Click();

    static void Describe(TypeBuilder<Button>& t);
};

}  // namespace engine
