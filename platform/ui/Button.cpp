#include "platform/ui/Button.h"

#include "platform/content/TypeRegistry.h"

namespace platform {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Describe(TypeBuilder<Button>& t) {
    DescribeSelectable<Button>(t);
    t.DumpOnly("onClickListeners",
               [](const Button& b) { return static_cast<int>(b.onClick.Count()); });
}

}  // namespace platform

MAKIRUN_COMPONENT(platform::Button, "Button")
