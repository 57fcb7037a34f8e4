/*
 * Asks for the owning object's destruction on Start, passing delay along.
 */
#include "platform/scene/AutoDestroy.h"

#include "platform/scene/Scene.h"

MAKIRUN_COMPONENT(platform::AutoDestroy, "AutoDestroy")

namespace platform {

void AutoDestroy::Start() {
    Destroy(&gameObject(), delay);
}

}  // namespace platform
