/*
 * Turns the click calls authored in content into listeners on a button's event, and checks those
 * calls ahead of time. Awake wraps each call in a callable that looks up its method by name when
 * the click comes. CheckClickMethods makes the same search without calling anything, so the
 * matching rules in the two places have to change together.
 */
#include "engine/ui/Button.h"

#include "engine/app/Debug.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/content/TypeRegistry.h"
#include "engine/time/Scheduler.h"

namespace engine {

namespace {

// "Type.Method" or "Method": the component type it asks for (empty for any) and the method.
std::pair<std::string_view, std::string_view> SplitClickMethod(std::string_view method) {
    // Splits at the first dot only: "A.B.C" gives "A" and "B.C". Both parts are views into the
    // argument, so its string must outlive them.
    if (auto dot = method.find('.'); dot != std::string_view::npos)
        return {method.substr(0, dot), method.substr(dot + 1)};
    return {{}, method};
}

bool TargetHasClickMethod(const GameObject& target, std::string_view method) {
    const auto [type, name] = SplitClickMethod(method);
    for (const auto& c : target.components())
        if ((type.empty() || c->TypeName() == type) && Scheduler::HasMethod(*c, name)) return true;
    return false;
}

// A click that names a method its target cannot run would only be found when a player taps it;
// the loader and the linter refuse it with the file that wrote it.
void CheckClickMethods(GameObject& root, const std::string& file,
                       std::vector<std::string>& faults) {
    std::vector<Button*> buttons;
    root.GetComponentsInChildren<Button>(buttons, true);
    for (const Button* b : buttons)
        for (size_t i = 0; i < b->onClickCalls.size(); ++i) {
            const PersistentCall& call = b->onClickCalls[i];
            const GameObject* target = call.target.Get();
            // A call with no target is passed over, just as the listener returns quietly without
            // one.
            if (!target || TargetHasClickMethod(*target, call.method)) continue;
            faults.push_back(
                ContentError(
                    file, b->gameObject().Path(), fmt::format("Button.onClick[{}]", i),
                    fmt::format("{} has no method \"{}\" to call", target->Path(), call.method))
                    .what());
        }
}

}  // namespace

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void PersistentCall::Describe(TypeBuilder<PersistentCall>& t) {
    t.Field("target", &PersistentCall::target).Field("method", &PersistentCall::method);
}

void Button::Awake() {
    Selectable::Awake();
    for (const PersistentCall& call : onClickCalls) {
        // The call is captured by copy, so later edits to onClickCalls do not reach listeners
        // already added. The Ref lets the error text below cope with a button that has since gone.
        onClick.Add(this, [call, self = Ref<Button>(this)]() {
            GameObject* target = call.target.Get();
            if (!target) return;
            const auto [type, method] = SplitClickMethod(call.method);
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

}  // namespace engine

MAKIRUN_COMPONENT(engine::Button, "Button")
MAKIRUN_LINT_CHECK_ON_BUILD(&engine::CheckClickMethods)
