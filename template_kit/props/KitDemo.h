// KitDemo: drives the kit's demo scene (`--scene kit_demo`): shortly after the scene opens it
// breaks the scene's prop, so the burst, the smoke, the gems and the freeze can be watched (and
// dumped) without a level wired to it; and it walks the figure forward, then runs it, has it
// cheer where it stopped, and knocks it over into a ragdoll.
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "template_kit/AnimationController.h"
#include "template_kit/Ragdoll.h"
#include "template_kit/props/DestructionAdaptor.h"

namespace Zanfor {

class KitDemo : public engine::Component {
public:
    engine::Ref<DestructionAdaptor> prop;
    float breakAfter = 0.5f;
    engine::Ref<AnimationController> figure;
    float walkSpeed = 1.4f;
    float runSpeed = 4.0f;
    float runAfter = 1.5f;
    float cheerAfter = 3.5f;
    float hitAfter = 5.0f;
    float hitForce = 1500.0f;

    void Start() override;
    void Update() override;
    void BreakProp();

    static void Describe(engine::TypeBuilder<KitDemo>& t) {
        t.Field("prop", &KitDemo::prop).Field("breakAfter", &KitDemo::breakAfter);
        t.Field("figure", &KitDemo::figure)
            .Field("walkSpeed", &KitDemo::walkSpeed)
            .Field("runSpeed", &KitDemo::runSpeed)
            .Field("runAfter", &KitDemo::runAfter)
            .Field("cheerAfter", &KitDemo::cheerAfter)
            .Field("hitAfter", &KitDemo::hitAfter)
            .Field("hitForce", &KitDemo::hitForce);
        t.Method("BreakProp", &KitDemo::BreakProp);
    }

private:
    float clock_ = 0.0f;
    bool cheered_ = false;
    bool hit_ = false;
};

}  // namespace Zanfor
