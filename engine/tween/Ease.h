// Ease: the easing curves tweens are shaped by.
//
// The curves themselves are tweeny's (Penner's equations); this file only names them the way
// content and game code spell them ("OutBack", "InOutQuad") and maps a name to a curve.
// Unset means "the library default", which is OutQuad.
#pragma once

#include "engine/content/EnumNames.h"

namespace engine {

enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for raw progress t in [0, 1]; 0 maps to 0 and 1 to 1 for every curve.
float EaseValue(Ease ease, float t);

}  // namespace engine

// EnumNames allows 24 names per declaration; the eases are declared in the .cpp through a
// hand-written table instead.
template <>
struct engine::EnumNames<engine::Ease> {
    static constexpr bool kDeclared = true;
    static std::span<const std::pair<long long, const char*>> List();
};
