// KitDemo: drives the kit's demo scene (`--scene kit_demo`): shortly after the scene opens it
// breaks the scene's prop, so the burst, the smoke, the gems and the freeze can be watched (and
// dumped) without a level wired to it.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "template_kit/DestructionAdaptor.h"

namespace Zanfor {

class KitDemo : public platform::Component {
public:
    platform::Ref<DestructionAdaptor> prop;
    float breakAfter = 0.5f;

    void Start() override;
    void BreakProp();

    static void Describe(platform::TypeBuilder<KitDemo>& t) {
        t.Field("prop", &KitDemo::prop).Field("breakAfter", &KitDemo::breakAfter);
        t.Method("BreakProp", &KitDemo::BreakProp);
    }
};

}  // namespace Zanfor
