// HapticBackend: what turns a pattern into a vibration. The null backend feels nothing (desktop
// without a pad, headless runs); the recording backend keeps every pattern for tests; the
// desktop front end may install a gamepad rumble backend.
#pragma once

#include "engine/haptics/HapticPattern.h"

namespace engine {

class HapticBackend {
public:
    virtual ~HapticBackend() = default;
    // Starts the pattern now, replacing one still running.
    virtual void Play(const HapticPattern& pattern) = 0;
};

}  // namespace engine
