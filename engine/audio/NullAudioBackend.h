// NullAudioBackend: plays nothing, but keeps time like a real output would, so isPlaying turns
// false when a clip would have ended (clip length / pitch, in game time). Headless runs stay
// deterministic because only Time::time is consulted.
#pragma once

#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    void Play(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float pitch, float volume,
              bool loop) override;
    void PlayOneShot(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float pitch,
                     float volume) override;
    void SetVoice(AudioVoice, float, float) override {}
    void Stop(AudioVoice voice) override { voices_.erase(voice); }
    bool IsPlaying(AudioVoice voice) const override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }

    float masterVolume() const { return masterVolume_; }

private:
    struct Voice {
        float clipEnd = 0.0f;  // game time; infinite while looping
        float shotsEnd = 0.0f;
    };
    std::map<AudioVoice, Voice> voices_;
    float masterVolume_ = 1.0f;
};

}  // namespace engine
