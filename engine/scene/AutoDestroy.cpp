/*
 * Schedules destruction of the whole object, not just this component, from Start.
 */
#include "engine/scene/AutoDestroy.h"

#include "engine/scene/Scene.h"

MAKIRUN_COMPONENT(engine::AutoDestroy, "AutoDestroy")

namespace engine {

void AutoDestroy::Start() {
    Destroy(&gameObject(), delay);
}

}  // namespace engine
