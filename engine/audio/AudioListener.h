// AudioListener: the master volume every sound is heard at.
//
//     AudioListener::volume = 0.0f;   // sound off
//     float v = AudioListener::volume;
//
// `volume` reads and assigns like a float but reaches the current backend at once; values are
// clamped to 0..1 (NaN counts as 0).
#pragma once

namespace engine {

class AudioMasterVolume {
public:
    constexpr AudioMasterVolume() = default;
    AudioMasterVolume(const AudioMasterVolume&) = delete;
    AudioMasterVolume& operator=(const AudioMasterVolume&) = delete;

    AudioMasterVolume& operator=(float v);
    operator float() const { return value_; }

private:
    friend class AudioListener;
    float value_ = 1.0f;
};

class AudioListener {
public:
    static inline AudioMasterVolume volume;

    // Back to full volume without touching a backend (engine reset).
    static void Reset() { volume.value_ = 1.0f; }
};

}  // namespace engine
