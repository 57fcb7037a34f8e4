/*
 * Starts one endless rotation tween on its own transform and keeps no handle to it.
 */
#include "screens/UIRotate.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tweening.h"

MAKIRUN_COMPONENT(Zanfor::UIRotate, "UIRotate")

namespace Zanfor {

void UIRotate::Start() {
    // FastBeyond360 lets the -360 count as a full turn instead of being shortened to no turn.
    platform::tween::Rotate(transform(), glm::vec3(0.0f, 180.0f, -360.0f), 7.0f,
                            platform::RotateMode::FastBeyond360)
        .SetLoops(-1, platform::LoopType::Restart);
}

}  // namespace Zanfor
