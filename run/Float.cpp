#include "run/Float.h"

#include "engine/tween/Tweening.h"
#include "run/TrackFrame.h"

MAKIRUN_COMPONENT(Zanfor::Float, "Float")

namespace Zanfor {

void Float::Start() {
    // A slider moves across the road (world x on a straight track), to `position` off its centre.
    engine::Tween t = UpDown ? engine::tween::MoveY(transform(), position, timer)
                             : TrackFrame::MoveLateral({}, transform(), position, timer);
    t.SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace Zanfor
