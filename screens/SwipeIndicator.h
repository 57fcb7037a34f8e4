// SwipeIndicator: the tutorial's sweeping hand. It lives on the hand image's object; positions
// are anchored positions in layout units, from a bottom-left anchor, so a point in screen pixels
// divided by the canvas scale factor is where the hand goes. The sweep starts at the middle of
// the screen, eases out 200 px to the right, then swings between 200 px right and left for ever.
// The screen is the one the HUD is laid out in: in a landscape window, its portrait frame.
#pragma once

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Zanfor {

class SwipeIndicator : public engine::Component {
public:
    engine::Ref<engine::RectTransform> indicatorImage;
    engine::Tween swipeTween;

    void SetActive(bool status);
    void PlaySwipeAnimation();
    void DisplayByScreenPosition(glm::vec3 from, glm::vec3 to, float duration,
                                 engine::LoopType loopType, engine::Ease ease);
    void DisplayByWorldPosition(glm::vec3 from, glm::vec3 to, float duration,
                                engine::LoopType loopType, engine::Ease ease);

    static void Describe(engine::TypeBuilder<SwipeIndicator>& t);
};

}  // namespace Zanfor
