/*
 * Starts one endless tween on the transform, which then does the turning without any per-frame
 * code here.
 */
#include "screens/shop/ItemRotate.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::ItemRotate, "ItemRotate")

namespace Zanfor {

void ItemRotate::Start() {
    engine::tween::LocalRotate(transform(), glm::vec3(0.0f, -360.0f, 0.0f), 20.0f,
                               engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace Zanfor
