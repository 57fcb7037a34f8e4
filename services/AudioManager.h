// AudioManager: plays one sound effect at a time on its own audio source, stepping the pitch
// through a major chord so that a run of equal sounds climbs instead of repeating.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "platform/audio/AudioSource.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "services/AudioItem.h"
#include "services/AudioItemType.h"

namespace Zanfor {

class AudioManager : public platform::Component {
public:
    static inline platform::Ref<AudioManager> Instance;
    std::map<AudioItemType, AudioItem*> AudioDictionary;
    std::array<float, 4> _cMaj{1.0f, 1.26f, 1.5f, 1.335f};
    AudioItem SushiCollect, Sauce, Caviar, Shaker, KnifeCut, LevelEnd, HighScore, ButtonEnter,
        SushiLost, VerticalBoxes, Cash, Wasabi, Door;
    platform::Ref<platform::AudioSource> _currentSource;
    int32_t counter = 0;

    void Awake() override;
    void Init();
    void PlayAudio(AudioItemType itemType);

    static void Describe(platform::TypeBuilder<AudioManager>& t);
};

}  // namespace Zanfor
