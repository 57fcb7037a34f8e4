// AudioManager: plays one sound effect at a time on its own audio source, stepping the pitch
// through a major chord so that a run of equal sounds climbs instead of repeating.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "services/AudioItem.h"
#include "services/AudioItemType.h"

namespace Zanfor {

class AudioManager : public engine::Component {
public:
    static inline engine::Ref<AudioManager> Instance;
    std::map<AudioItemType, AudioItem*> AudioDictionary;
    std::array<float, 4> _cMaj{1.0f, 1.26f, 1.5f, 1.335f};
    AudioItem SushiCollect, Sauce, Caviar, Shaker, KnifeCut, LevelEnd, HighScore, ButtonEnter,
        SushiLost, VerticalBoxes, Cash, Wasabi, Door;
    engine::Ref<engine::AudioSource> _currentSource;
    int32_t counter = 0;

    void Awake() override;
    void Init();
    void PlayAudio(AudioItemType itemType);

    static void Describe(engine::TypeBuilder<AudioManager>& t);
};

}  // namespace Zanfor
