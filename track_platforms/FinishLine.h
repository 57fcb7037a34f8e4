// FinishLine: the marker a platform template carries at its finish. Meeting it does nothing yet:
// a run that wants to end there reacts to the marker from its own side.
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Zanfor::PlatformSystem {

class FinishLine : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<FinishLine>&) {}
    void OnTriggerEnter(engine::Collider&) override {}
};

}  // namespace Zanfor::PlatformSystem
