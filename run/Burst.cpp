/*
 * Throws every direct child from a shared centre to its authored place while scaling it to
 * nothing, with two tweens per child.
 */
#include "run/Burst.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::Burst, "Burst")

namespace Zanfor {

void Burst::Start() {
    for (platform::Transform* bit : transform().children()) {
        // Place and size are read before the writes below overwrite them. A bit authored at scale
        // 2 starts at 2.8 and ends at 0.
        const glm::vec3 place = bit->localPosition();
        const glm::vec3 size = bit->localScale();
        bit->SetLocalPosition(centre);
        bit->SetLocalScale(size * 1.4f);
        platform::tween::LocalMove(*bit, place, duration).SetEase(platform::Ease::OutCubic);
        platform::tween::Scale(*bit, glm::vec3(0.0f), duration).SetEase(platform::Ease::InQuad);
    }
}

}  // namespace Zanfor
