// RenderSettings: scene-wide lighting that belongs to no object. The ambient colour lifts the
// unlit side of every mesh so that the casual palette never falls to black.
#pragma once

#include "platform/scene/Color.h"

namespace platform {

struct RenderSettings {
    static constexpr Color kDefaultAmbient{0.45f, 0.47f, 0.52f, 1.0f};
    static inline Color ambientLight = kDefaultAmbient;

    static void Reset();
};

}  // namespace platform
