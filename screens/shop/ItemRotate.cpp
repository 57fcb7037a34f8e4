/*
 * Starts one endless relative turn of -360 degrees about y; FastBeyond360 keeps the full circle,
 * which a shortest-path rotation would reduce to nothing.
 */
#include "screens/shop/ItemRotate.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::ItemRotate, "ItemRotate")

namespace Zanfor {

void ItemRotate::Start() {
    platform::tween::LocalRotate(transform(), glm::vec3(0.0f, -360.0f, 0.0f), 20.0f,
                                 platform::RotateMode::FastBeyond360)
        .SetRelative()
        .SetLoops(-1, platform::LoopType::Restart);
}

}  // namespace Zanfor
