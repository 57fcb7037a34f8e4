/*
 * Starts one endless rotation tween of seven seconds a loop; FastBeyond360 keeps the -360 on z as
 * a full turn, where a shortest-path rotation would not turn z at all.
 */
#include "screens/UIRotate.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::UIRotate, "UIRotate")

namespace Zanfor {

void UIRotate::Start() {
    engine::tween::Rotate(transform(), glm::vec3(0.0f, 180.0f, -360.0f), 7.0f,
                          engine::RotateMode::FastBeyond360)
        .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace Zanfor
