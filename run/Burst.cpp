/*
 * Reads each child's authored place and size, then moves it to the centre and tweens it outwards
 * while its scale falls to zero.
 */
#include "run/Burst.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::Burst, "Burst")

namespace Zanfor {

void Burst::Start() {
    for (engine::Transform* bit : transform().children()) {
        // Place and size must be read before the two setters below overwrite them.
        const glm::vec3 place = bit->localPosition();
        const glm::vec3 size = bit->localScale();
        bit->SetLocalPosition(centre);
        bit->SetLocalScale(size * 1.4f);
        engine::tween::LocalMove(*bit, place, duration).SetEase(engine::Ease::OutCubic);
        engine::tween::Scale(*bit, glm::vec3(0.0f), duration).SetEase(engine::Ease::InQuad);
    }
}

}  // namespace Zanfor
