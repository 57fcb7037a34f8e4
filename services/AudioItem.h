// AudioItem: one sound effect's clip.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/TypeRegistry.h"

namespace Zanfor {

struct AudioItem {
    std::shared_ptr<platform::AudioClip> Clip;

    // Replaces whatever clip the source held, so items sharing a source can't overlap. The pitch
    // stays as the caller set it.
    void Play(platform::AudioSource& source) const {
        source.clip = Clip;
        source.Play();
    }
    static void Describe(platform::TypeBuilder<AudioItem>& t) { t.Field("Clip", &AudioItem::Clip); }
};

}  // namespace Zanfor
