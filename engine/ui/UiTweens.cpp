/*
 * Builds tweens that read and write one property of a UI component. Each public function hands a
 * getter and a setter to Float or Vector, which wrap them so that they go through a Ref and name
 * the component as the tween's target. Values with several parts travel as a vec4, with unused
 * parts set to zero.
 */
#include "engine/ui/UiTweens.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
template <class T, class Get, class Set>
Tween Float(T& target, Get get, Set set, float to, float d) {
    // The lambdas hold a Ref instead of the reference passed in, because the tween can outlast the
    // component. Once it is gone the getter yields zero and the setter does nothing.
    Ref<T> ref(&target);
    return tween::To([ref, get] { return ref ? get(*ref.Get()) : 0.0f; },
                     [ref, set](float v) {
                         if (T* t = ref.Get()) set(*t, v);
                     },
                     to, d)
        .SetTarget(static_cast<const Object*>(&target));
}

template <class T, class Get, class Set>
Tween Vector(T& target, Get get, Set set, glm::vec4 to, float d) {
    // The same guard as in Float, for values of two to four parts.
    Ref<T> ref(&target);
    return TweenVector([ref, get] { return ref ? get(*ref.Get()) : glm::vec4(0.0f); },
                       [ref, set](const glm::vec4& v) {
                           if (T* t = ref.Get()) set(*t, v);
                       },
                       to, d)
        .SetTarget(static_cast<const Object*>(&target));
}
}  // namespace

Tween tween::Fade(CanvasGroup& g, float to, float d) {
    return Float(
        g, [](CanvasGroup& c) { return c.alpha; }, [](CanvasGroup& c, float v) { c.alpha = v; }, to,
        d);
}

Tween tween::Fade(Graphic& g, float to, float d) {
    return Float(
        g, [](Graphic& c) { return c.color.a; }, [](Graphic& c, float v) { c.color.a = v; }, to, d);
}

Tween tween::Tint(Graphic& g, Color to, float d) {
    // All four channels are driven, alpha included, so a Fade on the same graphic at the same time
    // would write the same alpha.
    return Vector(
        g, [](Graphic& c) { return c.color.ToVec4(); },
        [](Graphic& c, const glm::vec4& v) { c.color = Color(v); }, to.ToVec4(), d);
}

Tween tween::FillAmount(Image& image, float to, float d) {
    return Float(
        image, [](Image& i) { return i.fillAmount; },
        [](Image& i, float v) { i.fillAmount = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }, to, d);
}

Tween tween::AnchorPos(RectTransform& r, glm::vec2 to, float d) {
    return Vector(
        r, [](RectTransform& t) { return glm::vec4(t.anchoredPosition, 0.0f, 0.0f); },
        [](RectTransform& t, const glm::vec4& v) { t.anchoredPosition = glm::vec2(v); },
        glm::vec4(to, 0.0f, 0.0f), d);
}

Tween tween::AnchorPosX(RectTransform& r, float to, float d) {
    // Reads and writes x alone, so it can run alongside AnchorPosY on one rectangle; AnchorPos
    // writes both coordinates.
    return Float(
        r, [](RectTransform& t) { return t.anchoredPosition.x; },
        [](RectTransform& t, float v) { t.anchoredPosition.x = v; }, to, d);
}

Tween tween::AnchorPosY(RectTransform& r, float to, float d) {
    return Float(
        r, [](RectTransform& t) { return t.anchoredPosition.y; },
        [](RectTransform& t, float v) { t.anchoredPosition.y = v; }, to, d);
}

Tween tween::AnchorPos3D(RectTransform& r, glm::vec3 to, float d) {
    return Vector(
        r, [](RectTransform& t) { return glm::vec4(t.anchoredPosition3D(), 0.0f); },
        [](RectTransform& t, const glm::vec4& v) { t.SetAnchoredPosition3D(glm::vec3(v)); },
        glm::vec4(to, 0.0f), d);
}

Tween tween::SizeDelta(RectTransform& r, glm::vec2 to, float d) {
    return Vector(
        r, [](RectTransform& t) { return glm::vec4(t.sizeDelta, 0.0f, 0.0f); },
        [](RectTransform& t, const glm::vec4& v) { t.sizeDelta = glm::vec2(v); },
        glm::vec4(to, 0.0f, 0.0f), d);
}

}  // namespace engine
