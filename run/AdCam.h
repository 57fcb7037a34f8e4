// AdCam: switches on an extra camera when the first piece arrives (for recording the run).
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Zanfor {

class AdCam : public platform::Component {
public:
    platform::Ref<platform::GameObject> adCam;

    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeBuilder<AdCam>& t) { t.Field("adCam", &AdCam::adCam); }
};

}  // namespace Zanfor
