// OpenALAudioBackend: AudioSource output through OpenAL Soft.
//
// Every voice is one OpenAL source, listener-relative at the origin, so sounds are plain 2D
// effects: pitch is AL_PITCH, a voice's volume is AL_GAIN, and the master volume is the
// listener's gain. One-shots get a source of their own, handed back once they finish. A clip
// is uploaded to an OpenAL buffer the first time it plays and kept while the clip lives.
//
// Open() takes the default device (or a named one); when none can be opened the game still
// runs, on the null backend, after one log line. OpenLoopback() renders into memory instead of
// a device (ALC_SOFT_loopback): deterministic and faster than real time, which is how the tests
// listen. All calls come from the main thread; each backend makes its context current itself.
//
// Room engine/host: the window and its devices (SDL, the GL context, OpenAL); it may include
// engine/gl, never the other way round.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenALAudioBackend : public AudioBackend {
public:
    // The default output device (or `device` by name); a NullAudioBackend when none opens.
    static std::unique_ptr<AudioBackend> Open(const char* device = nullptr);
    // A mono float loopback device at `frequency`; null (with a log line) when unsupported.
    static std::unique_ptr<OpenALAudioBackend> OpenLoopback(int frequency = AudioClip::kFrequency);

    ~OpenALAudioBackend() override;
    OpenALAudioBackend(const OpenALAudioBackend&) = delete;
    OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

    // Loopback only: mixes the next `count` samples of output (mono, -1..1).
    std::vector<float> Render(int count);
    bool isLoopback() const { return render_ != nullptr; }

    void Play(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float pitch, float volume,
              bool loop) override;
    void PlayOneShot(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float pitch,
                     float volume) override;
    void SetVoice(AudioVoice voice, float pitch, float volume) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetMasterVolume(float volume) override;

private:
    OpenALAudioBackend(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render);

    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
    };
    struct Voice {
        ALuint source = 0;
        std::vector<ALuint> shots;
    };

    void MakeCurrent() const;
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    ALuint NewSource(ALuint buffer, float pitch, float volume, bool loop);
    void Reap();

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
    std::map<const AudioClip*, Buffer> buffers_;
    std::vector<ALuint> retiredBuffers_;  // of clips that are gone; deleted once unused
    std::map<AudioVoice, Voice> voices_;
};

}  // namespace engine
