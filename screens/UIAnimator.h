// UIAnimator: fade-outs for images and labels, all started in the same frame.
#pragma once

#include <vector>

#include "platform/ui/RectTransform.h"

namespace Zanfor {

class UIAnimator {
public:
    static void FadeOutImage(platform::RectTransform& imageRect, float duration);
    static void FadeOutText(platform::RectTransform& textRect, float duration);
    static void FadeOut(const std::vector<platform::RectTransform*>& imageRects,
                        const std::vector<platform::RectTransform*>& textRects, float duration);
};

}  // namespace Zanfor
