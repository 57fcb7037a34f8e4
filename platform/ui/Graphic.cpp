/*
 * Computes a graphic's final colour and finds its canvas, both from the current hierarchy on every
 * call.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

Color Graphic::DrawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b,
            color.a * tint.a * CanvasGroup::AlphaAt(gameObject())};
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace platform
