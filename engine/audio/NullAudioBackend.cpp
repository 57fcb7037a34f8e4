/*
 * Keeps, for each voice, the game times at which its clip and its one-shots would end, and answers
 * IsPlaying by comparing the later of the two with Time::time.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <limits>

#include "engine/time/Time.h"

namespace engine {

namespace {
float EndOf(const AudioClip& clip, float pitch) {
    // The floor keeps the divisor above zero: a 2 s clip at pitch 0 lasts 200 s.
    return Time::time + clip.length() / std::max(pitch, 0.01f);
}
}  // namespace

void NullAudioBackend::Play(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float pitch,
                            float, bool loop) {
    Voice& v = voices_[voice];
    if (!clip)
        v.clipEnd = 0.0f;
    else
        v.clipEnd = loop ? std::numeric_limits<float>::infinity() : EndOf(*clip, pitch);
}

void NullAudioBackend::PlayOneShot(AudioVoice voice, std::shared_ptr<const AudioClip> clip,
                                   float pitch, float) {
    if (!clip) return;
    Voice& v = voices_[voice];
    // Keeps the later end, so a short one-shot does not cut short a longer one.
    v.shotsEnd = std::max(v.shotsEnd, EndOf(*clip, pitch));
}

bool NullAudioBackend::IsPlaying(AudioVoice voice) const {
    // Uses find because operator[] would add an entry for a voice that was only asked about.
    auto it = voices_.find(voice);
    return it != voices_.end() && Time::time < std::max(it->second.clipEnd, it->second.shotsEnd);
}

}  // namespace engine
