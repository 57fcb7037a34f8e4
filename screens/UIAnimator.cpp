/*
 * Starts alpha tweens towards 0 on the images and labels found on the given rectangles, and
 * returns without waiting for them.
 */
#include "screens/UIAnimator.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace Zanfor {

// A rectangle without an image is passed over silently. Only alpha changes, so the object stays
// active after the fade.
void UIAnimator::FadeOutImage(platform::RectTransform& imageRect, float duration) {
    if (auto* image = imageRect.gameObject().GetComponent<platform::Image>())
        platform::tween::Fade(*image, 0.0f, duration);
}

void UIAnimator::FadeOutText(platform::RectTransform& textRect, float duration) {
    if (auto* text = textRect.gameObject().GetComponent<platform::Text>())
        platform::tween::Fade(*text, 0.0f, duration);
}

// Null entries are skipped, and the two lists may differ in length because each is walked
// separately.
void UIAnimator::FadeOut(const std::vector<platform::RectTransform*>& imageRects,
                         const std::vector<platform::RectTransform*>& textRects, float duration) {
    for (auto* r : imageRects)
        if (r) FadeOutImage(*r, duration);
    for (auto* r : textRects)
        if (r) FadeOutText(*r, duration);
}

}  // namespace Zanfor
