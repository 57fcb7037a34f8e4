// CurrencyAnimator: a gem that bursts out of a broken prop and stays where it lands.
#pragma once

#include <functional>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/AnimationCurve.h"

namespace Zanfor {

class CurrencyAnimator : public engine::Component {
public:
    engine::AnimationCurve curve = engine::AnimationCurve::Linear();
    engine::Ref<engine::Transform> target;

    void DropGem(std::function<void()> CompleteAction);
    void TweenUpdateAction(glm::vec3 currentVal);
    void DestroyCurrency();
    void ResetGo();

    static void Describe(engine::TypeBuilder<CurrencyAnimator>& t) {
        t.Field("curve", &CurrencyAnimator::curve).Field("target", &CurrencyAnimator::target);
    }
};

}  // namespace Zanfor
