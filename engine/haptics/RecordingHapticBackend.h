// RecordingHapticBackend: keeps every pattern it is asked for, for tests of the code that gives
// feedback.
#pragma once

#include <string>
#include <vector>

#include "engine/haptics/HapticBackend.h"

namespace engine {

class RecordingHapticBackend : public HapticBackend {
public:
    struct Played {
        std::string name;
        float time = 0.0f;  // game time
    };
    void Play(const HapticPattern& pattern) override;
    std::vector<std::string> Names() const;

    std::vector<Played> played;
};

}  // namespace engine
