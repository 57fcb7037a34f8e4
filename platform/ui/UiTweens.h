// Tweens of UI values: alpha of a canvas group, image, raw image or text; colour; fill amount;
// anchored position; size delta. Each has its component as target (Tweens::Kill(&component)
// ends it; destroying the object ends it silently), and reads its start value when it starts.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Color.h"
#include "platform/tween/DOTween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

Tween DOFade(CanvasGroup& g, float to, float duration);
// Alpha of a graphic's colour (Image, RawImage, Text).
Tween DOFade(Graphic& g, float to, float duration);
Tween DOColor(Graphic& g, Color to, float duration);
Tween DOFillAmount(Image& image, float to, float duration);
Tween DOAnchorPos(RectTransform& r, glm::vec2 to, float duration);
Tween DOAnchorPosX(RectTransform& r, float to, float duration);
Tween DOAnchorPosY(RectTransform& r, float to, float duration);
Tween DOAnchorPos3D(RectTransform& r, glm::vec3 to, float duration);
Tween DOSizeDelta(RectTransform& r, glm::vec2 to, float duration);

}  // namespace platform
