/*
 * Moves a gem from where it stands to a random spot nearby with a short tween. The tween's
 * callback holds a Ref to the gem and checks it at each step, so it does nothing once the gem is
 * gone.
 */
#include "economy/CurrencyAnimator.h"

#include "engine/app/Debug.h"
#include "engine/app/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::CurrencyAnimator, "CurrencyAnimator")

namespace Zanfor {

void CurrencyAnimator::DropGem(std::function<void()>) {
    // The completion action handed in is not called: a gem stays where it lands.
    target = &transform();
    const glm::vec3 from = transform().position();
    // Each axis is drawn separately, so the landing spot lies in a cube reaching 1.5 units either
    // way from the start.
    const glm::vec3 offset(engine::Random::Range(-1.5f, 1.5f), engine::Random::Range(-1.5f, 1.5f),
                           engine::Random::Range(-1.5f, 1.5f));
    const glm::vec3 to = from + offset;
    engine::Ref<CurrencyAnimator> self(this);
    // The tween runs linearly from 0 to 1 in 0.3 seconds, leaving the shape of the motion to the
    // gem's curve alone.
    engine::tween::To(
        0.0f,
        [self, from, to](float s) {
            if (CurrencyAnimator* gem = self.Get())
                gem->transform().SetPosition(from + (to - from) * gem->curve.Evaluate(s));
        },
        1.0f, 0.3f)
        .SetEase(engine::Ease::Linear)
        .SetTarget(&transform())
        .OnComplete([] { engine::Debug::Log("Gem Drop Complete Action"); });
}

void CurrencyAnimator::TweenUpdateAction(glm::vec3) {
    if (engine::Transform* t = target.Get();
        t && glm::distance(t->position(), transform().position()) < 0.1f) {
        engine::Debug::Log("Cancel");
        engine::Destroy(gameObject());
    }
}

void CurrencyAnimator::DestroyCurrency() {
    engine::Debug::Log("Gem Drop Destroy Action");
}

void CurrencyAnimator::ResetGo() {
    transform().SetPosition({0, 0, 0});
}

}  // namespace Zanfor
