// AudioItem: one sound effect's clip.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"

namespace Zanfor {

struct AudioItem {
    std::shared_ptr<engine::AudioClip> Clip;

    // Replaces whatever clip the source held, so items sharing one source also share its pitch and
    // other settings, which the caller sets beforehand.
    void Play(engine::AudioSource& source) const {
        source.clip = Clip;
        source.Play();
    }
    static void Describe(engine::TypeBuilder<AudioItem>& t) { t.Field("Clip", &AudioItem::Clip); }
};

}  // namespace Zanfor
