/*
 * Holds one static table of vibrations and finds an entry by exact name or by position. Both
 * lookups return pointers into that table, which stay valid while the program runs.
 */
#include "engine/haptics/HapticPattern.h"

namespace engine {

int HapticPattern::durationMs() const {
    int total = 0;
    // Pauses count too: Success lasts 30 + 70 + 45 = 145 ms, and a pattern without pulses lasts 0.
    for (const auto& p : pulses) total += p.durationMs;
    return total;
}

const std::vector<HapticPattern>& HapticPattern::BuiltIn() {
    static const std::vector<HapticPattern> patterns = {
        {"SelectionChange", {{10, 0.3f}}},
        {"ImpactLight", {{15, 0.4f}}},
        {"ImpactMedium", {{25, 0.65f}}},
        {"ImpactHeavy", {{40, 1.0f}}},
        {"Success", {{30, 0.5f}, {70, 0.0f}, {45, 0.9f}}},
        {"Warning", {{45, 0.9f}, {90, 0.0f}, {30, 0.5f}}},
        {"Failure", {{40, 0.8f}, {50, 0.0f}, {40, 0.8f}, {50, 0.0f}, {70, 1.0f}}},
        {"None", {}},
    };
    return patterns;
}

const HapticPattern* HapticPattern::Find(std::string_view name) {
    for (const auto& p : BuiltIn())
        if (p.name == name) return &p;
    return nullptr;
}

const HapticPattern* HapticPattern::At(int index) {
    const auto& all = BuiltIn();
    if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
    return &all[static_cast<size_t>(index)];
}

}  // namespace engine
