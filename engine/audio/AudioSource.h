// AudioSource: a component that plays one clip at a time, plus any number of one-shots.
//
// Play starts `clip` from the beginning and cuts off what the source was playing (the game
// relies on this: the last requested sound wins). Pitch and volume are plain fields read when a
// sound starts; changes while it plays reach the backend at the end of the frame (LateUpdate).
// Disabling or destroying the source stops it. A source with no clip plays nothing.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() : voice_(AudioBackend::NewVoice()) {}

    std::shared_ptr<AudioClip> clip;
    float pitch = 1.0f;   // playback rate; 2 is an octave up and twice as fast
    float volume = 1.0f;  // 0..1
    bool loop = false;

    void Play();
    void Stop();
    // Plays `oneShot` once over the current sound, at this source's pitch and
    // volume * volumeScale; Stop ends it too.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;
    AudioVoice voice() const { return voice_; }

    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip)
            .Field("pitch", &AudioSource::pitch)
            .Field("volume", &AudioSource::volume)
            .Field("loop", &AudioSource::loop);
        t.DumpOnly("isPlaying", [](const AudioSource& s) { return s.isPlaying(); });
        t.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
    }

private:
    bool CanPlay(const char* what) const;
    float SentVolume() const;

    AudioVoice voice_;
    float sentPitch_ = 1.0f, sentVolume_ = 1.0f;
};

}  // namespace engine
