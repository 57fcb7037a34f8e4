/*
 * Maps each sound type to its clip and plays it on the audio source beside this component. Awake
 * publishes the instance, fills the table and finds the source, and PlayAudio depends on all
 * three. A running counter, shared by all sound types, picks the pitch.
 */
#include "services/AudioManager.h"

#include "core/GameManager.h"

MAKIRUN_COMPONENT(Zanfor::AudioManager, "AudioManager")

namespace Zanfor {

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
    t.Field("_cMaj", &AudioManager::_cMaj);
    t.Field("SushiCollect", &AudioManager::SushiCollect).Field("Sauce", &AudioManager::Sauce);
    t.Field("Caviar", &AudioManager::Caviar).Field("Shaker", &AudioManager::Shaker);
    t.Field("KnifeCut", &AudioManager::KnifeCut).Field("LevelEnd", &AudioManager::LevelEnd);
    t.Field("HighScore", &AudioManager::HighScore).Field("ButtonEnter", &AudioManager::ButtonEnter);
    t.Field("SushiLost", &AudioManager::SushiLost)
        .Field("VerticalBoxes", &AudioManager::VerticalBoxes);
    t.Field("Cash", &AudioManager::Cash)
        .Field("Wasabi", &AudioManager::Wasabi)
        .Field("Door", &AudioManager::Door);
    t.Field("_currentSource", &AudioManager::_currentSource)
        .Field("counter", &AudioManager::counter);
}

void AudioManager::Awake() {
    Instance = this;
    Init();
    _currentSource = GetComponent<engine::AudioSource>();
}

void AudioManager::Init() {
    // The entries point at this component's own members, so the table must not outlive it or be
    // copied to another manager. A new sound type needs an entry here, or PlayAudio finds nothing
    // to play for it.
    AudioDictionary.clear();
    AudioDictionary[AudioItemType::SushiCollect] = &SushiCollect;
    AudioDictionary[AudioItemType::SushiLost] = &SushiLost;
    AudioDictionary[AudioItemType::Caviar] = &Caviar;
    AudioDictionary[AudioItemType::Sauce] = &Sauce;
    AudioDictionary[AudioItemType::Shaker] = &Shaker;
    AudioDictionary[AudioItemType::KnifeCut] = &KnifeCut;
    AudioDictionary[AudioItemType::LevelEnd] = &LevelEnd;
    AudioDictionary[AudioItemType::HighScore] = &HighScore;
    AudioDictionary[AudioItemType::ButtonEnter] = &ButtonEnter;
    AudioDictionary[AudioItemType::VerticalBoxes] = &VerticalBoxes;
    AudioDictionary[AudioItemType::Cash] = &Cash;
    AudioDictionary[AudioItemType::Wasabi] = &Wasabi;
    AudioDictionary[AudioItemType::Door] = &Door;
}

void AudioManager::PlayAudio(AudioItemType itemType) {
    // Muted requests leave before the counter moves, so they do not advance the pitch.
    if (GameManager::Instance().AudioMode == 0) return;
    ++counter;
    engine::AudioSource* source = _currentSource.Get();
    if (!source) return;
    // The counter has already been raised, so from 0 the first four sounds use 1.26, 1.5, 1.335
    // and 1.0, then the cycle repeats.
    source->pitch = _cMaj[static_cast<size_t>(counter % 4)];
    auto it = AudioDictionary.find(itemType);
    if (it != AudioDictionary.end()) it->second->Play(*source);
}

}  // namespace Zanfor
