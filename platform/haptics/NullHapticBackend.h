// NullHapticBackend: feels nothing (no pad, headless runs, until the front end installs one).
#pragma once

#include "platform/haptics/HapticBackend.h"

namespace platform {

class NullHapticBackend : public HapticBackend {
public:
    void Play(const HapticPattern&) override {}
};

}  // namespace platform
