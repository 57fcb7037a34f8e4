/*
 * Turns the click listeners authored in content into ordinary onClick listeners when the button
 * wakes, looking up target and method by name at each click.
 */
#include "platform/ui/Button.h"

#include "platform/app/Debug.h"
#include "platform/time/Scheduler.h"

#include "platform/content/TypeRegistry.h"

namespace platform {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void PersistentCall::Describe(TypeBuilder<PersistentCall>& t) {
    t.Field("target", &PersistentCall::target).Field("method", &PersistentCall::method);
}

void Button::Awake() {
    Selectable::Awake();
    for (const PersistentCall& call : onClickCalls) {
        // Captures a copy of the call, so editing onClickCalls after waking changes nothing.
        onClick.Add(this, [call, self = Ref<Button>(this)]() {
            GameObject* target = call.target.Get();
            if (!target) return;
            std::string_view method = call.method;
            std::string_view type;
            // "GameManager.OnGameStartState" splits at its first dot; without a dot the type stays
            // empty and components of every type are tried.
            if (auto dot = method.find('.'); dot != std::string_view::npos) {
                type = method.substr(0, dot);
                method = method.substr(dot + 1);
            }
            // A component that lacks the method makes CallNow return false, and the search goes
            // on; the first success ends it.
            for (auto& c : target->components())
                if ((type.empty() || c->TypeName() == type) && Scheduler::CallNow(*c, method))
                    return;
            Debug::LogError(fmt::format("ui: {} has no method \"{}\" for the click of {}",
                                        target->Path(), call.method,
                                        self ? self->gameObject().Path() : std::string("?")));
        });
    }
}

void Button::Describe(TypeBuilder<Button>& t) {
    DescribeSelectable<Button>(t);
    t.Field("onClick", &Button::onClickCalls);
    t.DumpOnly("onClickListeners",
               [](const Button& b) { return static_cast<int>(b.onClick.Count()); });
}

}  // namespace platform

MAKIRUN_COMPONENT(platform::Button, "Button")
