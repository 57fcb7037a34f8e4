/*
 * Start schedules BreakProp by its name, so that string must match the one registered in Describe.
 */
#include "template_kit/KitDemo.h"

#include "platform/time/Scheduler.h"

MAKIRUN_COMPONENT(Zanfor::KitDemo, "KitDemo")

namespace Zanfor {

void KitDemo::Start() {
    platform::Invoke(this, "BreakProp", breakAfter);
}

void KitDemo::BreakProp() {
    if (DestructionAdaptor* p = prop.Get()) p->CreateDestructObject();
}

}  // namespace Zanfor
