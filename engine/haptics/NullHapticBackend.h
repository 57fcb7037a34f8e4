// NullHapticBackend: feels nothing (no pad, headless runs, until the front end installs one).
#pragma once

#include "engine/haptics/HapticBackend.h"

namespace engine {

class NullHapticBackend : public HapticBackend {
public:
    void Play(const HapticPattern&) override {}
};

}  // namespace engine
