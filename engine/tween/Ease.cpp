/*
 * Maps an Ease to one of tweeny's easing objects and evaluates it, and supplies the table that
 * links each enumerator to its spelling. EaseValue handles the ends itself and hands what lies
 * between to Run, which evaluates the curve from 0 to 1. The switch and the name table are
 * separate lists, so a new enumerator has to be added to both.
 */
#include "engine/tween/Ease.h"

#include <tweeny/tweeny.h>

namespace engine {

namespace {
// tweeny's easings are objects of different types that share a templated run(position, start,
// end), hence the template parameter. With start 0 and end 1 the result is the eased progress
// itself.
template <class E>
float Run(const E& e, float t) {
    return e.template run<float>(t, 0.0f, 1.0f);
}
}  // namespace

float EaseValue(Ease ease, float t) {
    using tweeny::easing;
    // The ends skip the curve, so they come out as exactly 0 and 1 whatever rounding its formula
    // has. Input outside the range is clamped too: 1.2 gives 1.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return Run(easing::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(easing::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(easing::sinusoidalInOut, t);
        case Ease::InQuad:
            return Run(easing::quadraticIn, t);
        // Unset shares the OutQuad case, where 0.5 gives 0.75. This choice does not read
        // kDefaultEase, so the two must be changed together.
        case Ease::Unset:
        case Ease::OutQuad:
            return Run(easing::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(easing::quadraticInOut, t);
        case Ease::InCubic:
            return Run(easing::cubicIn, t);
        case Ease::OutCubic:
            return Run(easing::cubicOut, t);
        case Ease::InOutCubic:
            return Run(easing::cubicInOut, t);
        case Ease::InQuart:
            return Run(easing::quarticIn, t);
        case Ease::OutQuart:
            return Run(easing::quarticOut, t);
        case Ease::InOutQuart:
            return Run(easing::quarticInOut, t);
        case Ease::InQuint:
            return Run(easing::quinticIn, t);
        case Ease::OutQuint:
            return Run(easing::quinticOut, t);
        case Ease::InOutQuint:
            return Run(easing::quinticInOut, t);
        case Ease::InExpo:
            return Run(easing::exponentialIn, t);
        case Ease::OutExpo:
            return Run(easing::exponentialOut, t);
        case Ease::InOutExpo:
            return Run(easing::exponentialInOut, t);
        case Ease::InCirc:
            return Run(easing::circularIn, t);
        case Ease::OutCirc:
            return Run(easing::circularOut, t);
        case Ease::InOutCirc:
            return Run(easing::circularInOut, t);
        case Ease::InElastic:
            return Run(easing::elasticIn, t);
        case Ease::OutElastic:
            return Run(easing::elasticOut, t);
        case Ease::InOutElastic:
            return Run(easing::elasticInOut, t);
        // Only the input is clamped, not the result: back and elastic curves leave the range 0 to
        // 1 on the way, so callers must accept values below 0 or above 1.
        case Ease::InBack:
            return Run(easing::backIn, t);
        case Ease::OutBack:
            return Run(easing::backOut, t);
        case Ease::InOutBack:
            return Run(easing::backInOut, t);
        case Ease::InBounce:
            return Run(easing::bounceIn, t);
        case Ease::OutBounce:
            return Run(easing::bounceOut, t);
        case Ease::InOutBounce:
            return Run(easing::bounceInOut, t);
    }
    // Reached only by a value that matches no enumerator, such as a cast integer; it is treated as
    // linear. Having no default case lets the compiler warn about an enumerator that was left out.
    return t;
}

}  // namespace engine

std::span<const std::pair<long long, const char*>> engine::EnumNames<engine::Ease>::List() {
    using E = engine::Ease;
    // Static storage keeps the returned span valid after the call. The macro builds value and text
    // from one token, so they cannot drift apart: OutBack becomes the value of E::OutBack and
    // "OutBack". It also supplies the comma between entries.
    static const std::pair<long long, const char*> items[] = {
#define MAKIRUN_EASE_NAME(v) {static_cast<long long>(E::v), #v},
        MAKIRUN_EASE_NAME(Unset) MAKIRUN_EASE_NAME(Linear) MAKIRUN_EASE_NAME(InSine)
            MAKIRUN_EASE_NAME(OutSine) MAKIRUN_EASE_NAME(InOutSine) MAKIRUN_EASE_NAME(InQuad)
                MAKIRUN_EASE_NAME(OutQuad) MAKIRUN_EASE_NAME(InOutQuad) MAKIRUN_EASE_NAME(InCubic)
                    MAKIRUN_EASE_NAME(OutCubic) MAKIRUN_EASE_NAME(InOutCubic) MAKIRUN_EASE_NAME(
                        InQuart) MAKIRUN_EASE_NAME(OutQuart) MAKIRUN_EASE_NAME(InOutQuart)
                        MAKIRUN_EASE_NAME(InQuint) MAKIRUN_EASE_NAME(OutQuint) MAKIRUN_EASE_NAME(
                            InOutQuint) MAKIRUN_EASE_NAME(InExpo) MAKIRUN_EASE_NAME(OutExpo)
                            MAKIRUN_EASE_NAME(InOutExpo) MAKIRUN_EASE_NAME(InCirc)
                                MAKIRUN_EASE_NAME(OutCirc) MAKIRUN_EASE_NAME(InOutCirc)
                                    MAKIRUN_EASE_NAME(InElastic) MAKIRUN_EASE_NAME(OutElastic)
                                        MAKIRUN_EASE_NAME(InOutElastic) MAKIRUN_EASE_NAME(InBack)
                                            MAKIRUN_EASE_NAME(OutBack) MAKIRUN_EASE_NAME(InOutBack)
                                                MAKIRUN_EASE_NAME(InBounce)
                                                    MAKIRUN_EASE_NAME(OutBounce)
                                                        MAKIRUN_EASE_NAME(InOutBounce)
#undef MAKIRUN_EASE_NAME
    };
    return items;
}
