/*
 * Stores the clamped volume first, then passes it to the current backend, created if none exists.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {

AudioMasterVolume& AudioMasterVolume::operator=(float v) {
    value_ = v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
    AudioBackend::Current().SetMasterVolume(value_);
    return *this;
}

}  // namespace engine
