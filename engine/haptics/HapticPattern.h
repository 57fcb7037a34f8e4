// HapticPattern: a vibration as a list of pulses, each held for a time at a strength.
//
// The game names its feedback by a small enumeration; the engine knows the same eight patterns
// by name and by that index (SelectionChange 0 ... None 7), so game code passes its value
// straight through. A pulse of strength 0 is a pause. The strengths follow the feel of phone
// haptics: a tick for a selection, three weights of impact, and short rhythms for success,
// warning and failure; None is empty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HapticPulse {
    int durationMs = 0;
    float strength = 0.0f;  // 0..1
};

struct HapticPattern {
    std::string name;
    std::vector<HapticPulse> pulses;

    int durationMs() const;

    // The eight built-in patterns in index order.
    static const std::vector<HapticPattern>& BuiltIn();
    // nullptr when there is no such pattern.
    static const HapticPattern* Find(std::string_view name);
    static const HapticPattern* At(int index);
};

}  // namespace engine
