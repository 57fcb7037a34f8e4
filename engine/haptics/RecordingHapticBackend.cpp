/*
 * Appends each played pattern's name with the game time at the call, in call order, so repeats
 * stay separate entries.
 */
#include "engine/haptics/RecordingHapticBackend.h"

#include "engine/time/Time.h"

namespace engine {

void RecordingHapticBackend::Play(const HapticPattern& pattern) {
    played.push_back({pattern.name, Time::time});
}

std::vector<std::string> RecordingHapticBackend::Names() const {
    std::vector<std::string> out;
    for (const auto& p : played) out.push_back(p.name);
    return out;
}

}  // namespace engine
