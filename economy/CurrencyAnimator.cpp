/*
 * Moves a dropped gem to a random spot near where it started. DropGem fixes both ends of the path
 * and starts a tween that sets the position at each step; the remaining methods are separate
 * actions that it does not call.
 */
#include "economy/CurrencyAnimator.h"

#include "platform/app/Debug.h"
#include "platform/app/Random.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::CurrencyAnimator, "CurrencyAnimator")

namespace Zanfor {

void CurrencyAnimator::DropGem(std::function<void()>) {
    // The completion action handed in is not called: a gem stays where it lands.
    target = &transform();
    const glm::vec3 from = transform().position();
    // Each axis moves by at most 1.5 either way, so a gem lands no more than about 2.6 units off.
    const glm::vec3 offset(platform::Random::Range(-1.5f, 1.5f),
                           platform::Random::Range(-1.5f, 1.5f),
                           platform::Random::Range(-1.5f, 1.5f));
    const glm::vec3 to = from + offset;
    // The tween holds a reference it checks at each step, so a gem destroyed in flight is simply
    // no longer moved.
    platform::Ref<CurrencyAnimator> self(this);
    platform::tween::To(
        0.0f,
        [self, from, to](float s) {
            if (CurrencyAnimator* gem = self.Get())
                gem->transform().SetPosition(from + (to - from) * gem->curve.Evaluate(s));
        },
        1.0f, 0.3f)
        .SetEase(platform::Ease::Linear)
        .SetTarget(&transform())
        .OnComplete([] { platform::Debug::Log("Gem Drop Complete Action"); });
}

void CurrencyAnimator::TweenUpdateAction(glm::vec3) {
    if (platform::Transform* t = target.Get();
        t && glm::distance(t->position(), transform().position()) < 0.1f) {
        platform::Debug::Log("Cancel");
        platform::Destroy(gameObject());
    }
}

void CurrencyAnimator::DestroyCurrency() {
    platform::Debug::Log("Gem Drop Destroy Action");
}

void CurrencyAnimator::ResetGo() {
    transform().SetPosition({0, 0, 0});
}

}  // namespace Zanfor
