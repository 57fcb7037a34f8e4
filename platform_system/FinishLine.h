// FinishLine: the marker a platform template carries at its finish. Meeting it does nothing yet:
// a run that wants to end there reacts to the marker from its own side.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Zanfor::PlatformSystem {

class FinishLine : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<FinishLine>&) {}
    void OnTriggerEnter(platform::Collider&) override {}
};

}  // namespace Zanfor::PlatformSystem
