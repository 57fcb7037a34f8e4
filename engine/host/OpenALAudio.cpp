/*
 * Plays clips through OpenAL, either on a device or into memory. A voice owns at most one main
 * source, replaced by Play and deleted by Stop, plus a list of one-shot sources. Buffers are
 * shared by clip address in buffers_ and watched through weak pointers; once a clip is gone its
 * buffer moves to retiredBuffers_ and waits there until no source has it attached. Reap does this
 * cleaning and runs on Play, PlayOneShot and Stop, not on a timer. OpenAL calls act on the current
 * context, so methods call MakeCurrent before touching sources or buffers.
 */
#include "engine/host/OpenALAudio.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

#include "engine/app/Debug.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {

std::string AlcError(ALCdevice* device) {
    // Reading the error also clears it, so it is fetched once and kept.
    const ALCenum e = alcGetError(device);
    if (e == ALC_NO_ERROR) return "no error reported";
    const ALCchar* s = alcGetString(device, e);
    return s ? s : "unknown error";
}

bool IsPlayingSource(ALuint source) {
    // Zero stands for no source. The state starts as stopped, so a query that fails reads as not
    // playing.
    if (!source) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float AlPitch(float pitch) {
    // OpenAL accepts only pitches above zero, so 0 or a negative value becomes 0.01.
    return std::clamp(pitch, 0.01f, 16.0f);
}

float AlGain(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// With no sound card OpenAL Soft logs its failed backends and the ALSA library it loads prints a
// page of its own; the player needs one line, ours. ALSOFT_LOGLEVEL is read when OpenAL first
// starts (a value the user set wins); ALSA's messages go through a handler we replace in the
// very library OpenAL will load.
void QuietAudioLibraries() {
    // The initialiser of a function-local static runs once per process, however many backends are
    // opened.
    static const bool once = [] {
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        // The handle is kept open so that the library, and the handler set in it, stay loaded.
        if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
            using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
            if (auto set =
                    reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
                set(&IgnoreAlsaError);
        }
        return true;
    }();
    (void)once;
}

}  // namespace

std::unique_ptr<AudioBackend> OpenALAudioBackend::Open(const char* deviceName) {
    // Has to come before the first OpenAL call, since the log level is read at startup.
    QuietAudioLibraries();
    ALCdevice* device = alcOpenDevice(deviceName);
    if (!device) {
        // alcGetError(nullptr) has nothing to say here (it reads "Out of Memory" on some builds).
        if (deviceName)
            Debug::Log(fmt::format("audio: no output device \"{}\"; sound is off", deviceName));
        else
            Debug::Log("audio: no output device; sound is off");
        return std::make_unique<NullAudioBackend>();
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        Debug::Log(
            fmt::format("audio: no output device (cannot create a context: {}); sound is off",
                        AlcError(device)));
        // The error text is read from the device above, so the device is closed only after
        // logging.
        alcCloseDevice(device);
        return std::make_unique<NullAudioBackend>();
    }
    // A null render function marks a backend that plays to a real device. The constructor is
    // private, so make_unique cannot be used here.
    return std::unique_ptr<AudioBackend>(new OpenALAudioBackend(device, context, nullptr));
}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenLoopback(int frequency) {
    auto fail = [](const char* why) {
        Debug::LogWarning(fmt::format("audio: no loopback device ({})", why));
        return std::unique_ptr<OpenALAudioBackend>();
    };
    // The null device asks about the library itself, as no device exists yet; the entry points are
    // looked up the same way.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return fail("ALC_SOFT_loopback is missing");
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) return fail("entry points missing");
    ALCdevice* device = open(nullptr);
    if (!device) return fail("cannot open it");
    // The format is checked before a context is made with it, and from here on each failure has to
    // close the device.
    if (!supported(device, frequency, ALC_MONO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return fail("mono float output unsupported");
    }
    // Pairs of attribute and value, ended by a zero. A loopback device has no hardware to take a
    // format from, so channels, type and rate are all given.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_MONO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            frequency,
                            0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        alcCloseDevice(device);
        return fail("cannot create a context");
    }
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(device, context, render));
}

OpenALAudioBackend::OpenALAudioBackend(ALCdevice* device, ALCcontext* context,
                                       LPALCRENDERSAMPLESSOFT render)
    : device_(device), context_(context), render_(render) {
    // The distance model belongs to the current context, so this one must be current before it is
    // set.
    MakeCurrent();
    alDistanceModel(AL_NONE);
}

OpenALAudioBackend::~OpenALAudioBackend() {
    // Order matters: OpenAL refuses to delete a buffer that is still attached to a source, so
    // sources go first. The context is then released before it is destroyed, and the device is
    // closed last because the context lives on it.
    MakeCurrent();
    for (auto& [id, v] : voices_) {
        if (v.source) alDeleteSources(1, &v.source);
        if (!v.shots.empty()) alDeleteSources(static_cast<ALsizei>(v.shots.size()), v.shots.data());
    }
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
    if (!retiredBuffers_.empty())
        alDeleteBuffers(static_cast<ALsizei>(retiredBuffers_.size()), retiredBuffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenALAudioBackend::MakeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

std::vector<float> OpenALAudioBackend::Render(int count) {
    // A negative count gives an empty result, and a backend without loopback returns count zeros,
    // which is silence.
    std::vector<float> out(static_cast<size_t>(std::max(count, 0)), 0.0f);
    if (!render_ || out.empty()) return out;
    MakeCurrent();
    // The output is mono, so the number of floats equals the number of sample frames.
    render_(device_, out.data(), static_cast<ALCsizei>(out.size()));
    return out;
}

ALuint OpenALAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        // The address alone does not prove it is the same clip, because a freed address can be
        // reused; the weak pointer settles it. The old buffer is retired rather than deleted, as a
        // source may still have it attached.
        if (it->second.clip.lock() == clip) return it->second.id;
        // Another clip now lives at the address of one that is gone.
        retiredBuffers_.push_back(it->second.id);
        buffers_.erase(it);
    }
    ALuint id = 0;
    // Clears any earlier error, so the check after the upload reports on this upload alone.
    alGetError();
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO_FLOAT32, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(float)), clip->frequency);
    if (alGetError() != AL_NO_ERROR) {
        // Without AL_EXT_FLOAT32 the clip goes up as 16-bit.
        std::vector<ALshort> pcm(clip->samples.size());
        // Clamping keeps loud samples from overflowing 16 bits: 1.5 becomes 32767, and -0.5
        // becomes -16383 as the fraction is cut off.
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<ALshort>(std::clamp(clip->samples[i], -1.0f, 1.0f) * 32767.0f);
        alBufferData(id, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip->frequency);
    }
    // Only a weak reference is stored, so the cache does not keep clips alive. OpenAL holds its
    // own copy of the samples.
    buffers_[clip.get()] = {clip, id};
    return id;
}

ALuint OpenALAudioBackend::NewSource(ALuint buffer, float pitch, float volume, bool loop) {
    ALuint s = 0;
    alGenSources(1, &s);
    // Relative to the listener, the origin is the listener's own position. The source is returned
    // unstarted; callers start it.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(s, AL_PITCH, AlPitch(pitch));
    alSourcef(s, AL_GAIN, AlGain(volume));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    return s;
}

// Finished one-shots give their sources back; buffers of dead clips go once nothing plays them.
void OpenALAudioBackend::Reap() {
    // Lists the sources that remain after finished one-shots are deleted. A voice's main source
    // counts even when it has finished, so it holds its buffer until Play or Stop deletes it.
    std::vector<ALuint> inUse;
    for (auto& [id, v] : voices_) {
        std::erase_if(v.shots, [](ALuint s) {
            if (IsPlayingSource(s)) return false;
            alDeleteSources(1, &s);
            return true;
        });
        if (v.source) inUse.push_back(v.source);
        inUse.insert(inUse.end(), v.shots.begin(), v.shots.end());
    }
    for (auto it = buffers_.begin(); it != buffers_.end();)
        if (it->second.clip.expired()) {
            retiredBuffers_.push_back(it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    // A retired buffer stays while any remaining source has it attached. With buffers 4 and 7
    // retired and one source still on 7, buffer 4 is deleted and 7 waits for a later Reap.
    std::erase_if(retiredBuffers_, [&inUse](ALuint b) {
        for (ALuint s : inUse) {
            ALint attached = 0;
            alGetSourcei(s, AL_BUFFER, &attached);
            if (static_cast<ALuint>(attached) == b) return false;
        }
        alDeleteBuffers(1, &b);
        return true;
    });
}

void OpenALAudioBackend::Play(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float pitch,
                              float volume, bool loop) {
    MakeCurrent();
    Reap();
    Voice& v = voices_[voice];
    // The old source goes before the clip is checked, so playing a null or empty clip silences the
    // voice's main sound. One-shots are left to finish.
    if (v.source) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
        v.source = 0;
    }
    if (!clip || clip->samples.empty()) return;
    v.source = NewSource(BufferFor(clip), pitch, volume, loop);
    alSourcePlay(v.source);
}

void OpenALAudioBackend::PlayOneShot(AudioVoice voice, std::shared_ptr<const AudioClip> clip,
                                     float pitch, float volume) {
    if (!clip || clip->samples.empty()) return;
    MakeCurrent();
    // Must run before the new source joins the shots: until it is started it is not playing, and
    // Reap would delete it as finished.
    Reap();
    const ALuint s = NewSource(BufferFor(clip), pitch, volume, false);
    voices_[voice].shots.push_back(s);
    alSourcePlay(s);
}

void OpenALAudioBackend::SetVoice(AudioVoice voice, float pitch, float volume) {
    // Looking up with find avoids creating an entry for a voice that never played. A known voice's
    // running one-shots change along with its main source.
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    MakeCurrent();
    auto apply = [&](ALuint s) {
        alSourcef(s, AL_PITCH, AlPitch(pitch));
        alSourcef(s, AL_GAIN, AlGain(volume));
    };
    if (it->second.source) apply(it->second.source);
    for (ALuint s : it->second.shots) apply(s);
}

void OpenALAudioBackend::Stop(AudioVoice voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    MakeCurrent();
    Voice& v = it->second;
    if (v.source) alDeleteSources(1, &v.source);  // deleting a source stops it
    if (!v.shots.empty()) alDeleteSources(static_cast<ALsizei>(v.shots.size()), v.shots.data());
    voices_.erase(it);
    // With the voice's sources gone, buffers that only they held can now be deleted.
    Reap();
}

bool OpenALAudioBackend::IsPlaying(AudioVoice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    MakeCurrent();
    if (IsPlayingSource(it->second.source)) return true;
    return std::any_of(it->second.shots.begin(), it->second.shots.end(), IsPlayingSource);
}

void OpenALAudioBackend::SetMasterVolume(float volume) {
    MakeCurrent();
    // The listener's gain scales every source in this context, on top of each source's own gain.
    alListenerf(AL_GAIN, AlGain(volume));
}

}  // namespace engine
