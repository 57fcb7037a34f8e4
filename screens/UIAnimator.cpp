/*
 * Finds the Image or Text on the object of each given rect and tweens its alpha to 0. FadeOut
 * passes the entries of its two lists to the single-item methods; an object without the wanted
 * component is left alone. No tween handle is returned to the caller.
 */
#include "screens/UIAnimator.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace Zanfor {

void UIAnimator::FadeOutImage(engine::RectTransform& imageRect, float duration) {
    if (auto* image = imageRect.gameObject().GetComponent<engine::Image>())
        engine::tween::Fade(*image, 0.0f, duration);
}

void UIAnimator::FadeOutText(engine::RectTransform& textRect, float duration) {
    if (auto* text = textRect.gameObject().GetComponent<engine::Text>())
        engine::tween::Fade(*text, 0.0f, duration);
}

void UIAnimator::FadeOut(const std::vector<engine::RectTransform*>& imageRects,
                         const std::vector<engine::RectTransform*>& textRects, float duration) {
    // Null entries are dropped here because the single-item methods take references.
    for (auto* r : imageRects)
        if (r) FadeOutImage(*r, duration);
    for (auto* r : textRects)
        if (r) FadeOutText(*r, duration);
}

}  // namespace Zanfor
