/*
 * Appends an AudioCall to `calls` for each backend call that plays, changes or stops sound, then
 * leaves the timing to NullAudioBackend. IsPlaying is not overridden, so it still follows the game
 * clock while the list grows.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/time/Time.h"

namespace engine {

std::string_view AudioCallKindName(AudioCall::Kind kind) {
    switch (kind) {
        case AudioCall::Kind::Play:
            return "Play";
        case AudioCall::Kind::PlayOneShot:
            return "PlayOneShot";
        case AudioCall::Kind::SetVoice:
            return "SetVoice";
        case AudioCall::Kind::Stop:
            return "Stop";
        case AudioCall::Kind::SetMasterVolume:
            return "SetMasterVolume";
    }
    // Reached only by a value outside the enumerators; with no default label, compilers can warn
    // when a new kind lacks a case.
    return "?";
}

void RecordingAudioBackend::Record(AudioCall::Kind kind, AudioVoice voice, const AudioClip* clip,
                                   float pitch, float volume, bool loop) {
    // Stores the clip's name rather than the pointer, so an entry neither keeps the clip alive nor
    // depends on it later.
    calls.push_back(
        {kind, voice, clip ? clip->name : std::string(), pitch, volume, loop, Time::time});
}

void RecordingAudioBackend::Play(AudioVoice voice, std::shared_ptr<const AudioClip> clip,
                                 float pitch, float volume, bool loop) {
    // Must come before the std::move below, which may leave `clip` null and the entry without a
    // name.
    Record(AudioCall::Kind::Play, voice, clip.get(), pitch, volume, loop);
    NullAudioBackend::Play(voice, std::move(clip), pitch, volume, loop);
}

void RecordingAudioBackend::PlayOneShot(AudioVoice voice, std::shared_ptr<const AudioClip> clip,
                                        float pitch, float volume) {
    Record(AudioCall::Kind::PlayOneShot, voice, clip.get(), pitch, volume, false);
    NullAudioBackend::PlayOneShot(voice, std::move(clip), pitch, volume);
}

void RecordingAudioBackend::SetVoice(AudioVoice voice, float pitch, float volume) {
    // Nothing is passed on, because the base version has an empty body.
    Record(AudioCall::Kind::SetVoice, voice, nullptr, pitch, volume, false);
}

void RecordingAudioBackend::Stop(AudioVoice voice) {
    Record(AudioCall::Kind::Stop, voice, nullptr, 0.0f, 0.0f, false);
    NullAudioBackend::Stop(voice);
}

void RecordingAudioBackend::SetMasterVolume(float volume) {
    // Voice 0 and pitch 0 are fillers here: the master volume belongs to no single voice.
    Record(AudioCall::Kind::SetMasterVolume, 0, nullptr, 0.0f, volume, false);
    NullAudioBackend::SetMasterVolume(volume);
}

std::vector<AudioCall> RecordingAudioBackend::Plays() const {
    // Holds copies in call order, so the result stays usable after Clear.
    std::vector<AudioCall> out;
    for (const auto& c : calls)
        if (c.kind == AudioCall::Kind::Play || c.kind == AudioCall::Kind::PlayOneShot)
            out.push_back(c);
    return out;
}

}  // namespace engine
