/*
 * Turns the component's public fields into calls on the current audio backend, all under the voice
 * number taken at construction. Play and LateUpdate share the last sent pitch and volume: Play
 * stores what it sends, and LateUpdate compares the fields with that to decide whether a sounding
 * voice needs an update.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/app/Debug.h"
#include "engine/scene/GameObject.h"

MAKIRUN_COMPONENT(engine::AudioSource, "AudioSource")

namespace engine {

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(fmt::format("audio: {} on a disabled or inactive AudioSource ({})", what,
                                  gameObject().Path()));
    return false;
}

float AudioSource::SentVolume() const {
    // Written so that a NaN volume fails the test and becomes 0, as negative ones do.
    return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioBackend& backend = AudioBackend::Current();
    sentPitch_ = pitch;
    sentVolume_ = SentVolume();
    if (clip)
        backend.Play(voice_, clip, sentPitch_, sentVolume_, loop);
    else
        backend.Stop(voice_);
}

void AudioSource::Stop() {
    AudioBackend::Current().Stop(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    // volumeScale has no limits of its own: volume 0.8 with scale 2 gives 1.6, sent as 1.
    const float v = std::clamp(SentVolume() * volumeScale, 0.0f, 1.0f);
    AudioBackend::Current().PlayOneShot(voice_, oneShot, pitch, v);
}

bool AudioSource::isPlaying() const {
    return AudioBackend::Current().IsPlaying(voice_);
}

void AudioSource::LateUpdate() {
    // Compares the clamped volume, so moving the field from 1.2 to 1.5 sends nothing.
    if (pitch == sentPitch_ && SentVolume() == sentVolume_) return;
    if (!isPlaying()) return;
    sentPitch_ = pitch;
    sentVolume_ = SentVolume();
    AudioBackend::Current().SetVoice(voice_, sentPitch_, sentVolume_);
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
