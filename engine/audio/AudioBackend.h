// AudioBackend: where AudioSource components send their sound.
//
// Exactly one backend is current: the null backend until the front end installs another
// (OpenALAudioBackend on the desktop, RecordingAudioBackend in tests). Sources talk to it by
// voice: each AudioSource owns one voice id, its clip plays on that voice, and one-shots join
// the same voice so that Stop on the source ends them too. The listener's master volume is
// pushed to every backend as it is installed and whenever it changes.
//
// Engine::Reset puts the null backend back and the master volume at 1; the front end installs
// its backend again after a reset, as it re-adds its frame hooks.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

using AudioVoice = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts `clip` from its beginning on `voice`, replacing the clip the voice was playing.
    virtual void Play(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float pitch,
                      float volume, bool loop) = 0;
    // Plays `clip` once on `voice`, over whatever the voice is already playing.
    virtual void PlayOneShot(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float pitch,
                             float volume) = 0;
    // Pitch or volume changed while the voice plays.
    virtual void SetVoice(AudioVoice voice, float pitch, float volume) = 0;
    // Silences the voice: its clip and its one-shots.
    virtual void Stop(AudioVoice voice) = 0;
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    // 0..1, applied on top of every voice's volume.
    virtual void SetMasterVolume(float volume) = 0;

    static AudioBackend& Current();
    static void Install(std::unique_ptr<AudioBackend> backend);
    // Install, keeping a typed reference for the caller (tests read their recorder this way).
    template <class B>
    static B& Use(std::unique_ptr<B> backend) {
        B& b = *backend;
        Install(std::move(backend));
        return b;
    }
    static AudioVoice NewVoice();
    static void Reset();
};

}  // namespace engine
