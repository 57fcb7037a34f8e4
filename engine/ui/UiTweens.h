// Tweens of UI values: alpha of a canvas group, image, raw image or text; colour; fill amount;
// anchored position; size delta. Each has its component as target (tween::Kill(&component)
// ends it; destroying the object ends it silently), and reads its start value when it starts.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Color.h"
#include "engine/tween/Tweening.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace tween {

Tween Fade(CanvasGroup& g, float to, float duration);
// Alpha of a graphic's colour (Image, RawImage, Text).
Tween Fade(Graphic& g, float to, float duration);
// Colour of a graphic.
Tween Tint(Graphic& g, Color to, float duration);
Tween FillAmount(Image& image, float to, float duration);
Tween AnchorPos(RectTransform& r, glm::vec2 to, float duration);
Tween AnchorPosX(RectTransform& r, float to, float duration);
Tween AnchorPosY(RectTransform& r, float to, float duration);
Tween AnchorPos3D(RectTransform& r, glm::vec3 to, float duration);
Tween SizeDelta(RectTransform& r, glm::vec2 to, float duration);

}  // namespace tween
}  // namespace engine
