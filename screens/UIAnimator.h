// UIAnimator: fade-outs for images and labels, all started in the same frame.
#pragma once

#include <vector>

#include "engine/ui/RectTransform.h"

namespace Zanfor {

class UIAnimator {
public:
    static void FadeOutImage(engine::RectTransform& imageRect, float duration);
    static void FadeOutText(engine::RectTransform& textRect, float duration);
    static void FadeOut(const std::vector<engine::RectTransform*>& imageRects,
                        const std::vector<engine::RectTransform*>& textRects, float duration);
};

}  // namespace Zanfor
