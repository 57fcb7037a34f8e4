// AdCam: switches on an extra camera when the first piece arrives (for recording the run).
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Zanfor {

class AdCam : public engine::Component {
public:
    engine::Ref<engine::GameObject> adCam;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<AdCam>& t) { t.Field("adCam", &AdCam::adCam); }
};

}  // namespace Zanfor
