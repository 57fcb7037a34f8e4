// RecordingAudioBackend: the null backend's timing plus a list of every call, for tests of the
// code that plays sound ("the second sound of the frame played at pitch 1.5").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/NullAudioBackend.h"

namespace engine {

struct AudioCall {
    enum class Kind { Play, PlayOneShot, SetVoice, Stop, SetMasterVolume };
    Kind kind = Kind::Play;
    AudioVoice voice = 0;
    std::string clip;  // clip name, empty for none
    float pitch = 0.0f, volume = 0.0f;
    bool loop = false;
    float time = 0.0f;  // game time of the call
};

std::string_view AudioCallKindName(AudioCall::Kind kind);

class RecordingAudioBackend : public NullAudioBackend {
public:
    void Play(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float pitch, float volume,
              bool loop) override;
    void PlayOneShot(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float pitch,
                     float volume) override;
    void SetVoice(AudioVoice voice, float pitch, float volume) override;
    void Stop(AudioVoice voice) override;
    void SetMasterVolume(float volume) override;

    // Only the calls that started a sound (Play and PlayOneShot).
    std::vector<AudioCall> Plays() const;
    void Clear() { calls.clear(); }

    std::vector<AudioCall> calls;

private:
    void Record(AudioCall::Kind kind, AudioVoice voice, const AudioClip* clip, float pitch,
                float volume, bool loop);
};

}  // namespace engine
