// FollowTarget: trails a target's sideways and vertical position with the chain's lag (world z
// is left alone). Like a chain piece, it re-aims its two tweens at the target every frame.
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "run/CarriageController.h"

namespace Zanfor {

class FollowTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> followTarget;
    engine::Ref<CarriageController> carriageController;
    float _lerpRatio = 0.1f;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<FollowTarget>& t) {
        t.Field("followTarget", &FollowTarget::followTarget);
        t.Field("carriageController", &FollowTarget::carriageController);
        t.Field("_lerpRatio", &FollowTarget::_lerpRatio);
    }

private:
    engine::Tween x_, y_;
};

}  // namespace Zanfor
