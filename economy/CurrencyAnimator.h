// CurrencyAnimator: a gem that bursts out of a broken prop and stays where it lands.
#pragma once

#include <functional>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/tween/AnimationCurve.h"

namespace Zanfor {

class CurrencyAnimator : public platform::Component {
public:
    platform::AnimationCurve curve = platform::AnimationCurve::Linear();
    platform::Ref<platform::Transform> target;

    void DropGem(std::function<void()> CompleteAction);
    void TweenUpdateAction(glm::vec3 currentVal);
    void DestroyCurrency();
    void ResetGo();

    static void Describe(platform::TypeBuilder<CurrencyAnimator>& t) {
        t.Field("curve", &CurrencyAnimator::curve).Field("target", &CurrencyAnimator::target);
    }
};

}  // namespace Zanfor
