// GameConfig: the "Game Config" data asset with a new player's defaults.
#pragma once

#include <cstdint>

#include "engine/content/DataAsset.h"

namespace Zanfor {

// Supplies the starting values that GameManager::LoadPlayerStats copies into the stats when no
// save could be loaded.
class GameConfig : public engine::DataAsset {
public:
    // GameManager uses the audio mode directly as listener volume, so 1 is full volume and 0 is
    // silence.
    int32_t defaultAudioMode = 1;
    int32_t defaultVibrationMode = 1;
    int32_t defaultTutorialMode = 1;
    // Differs from the case with no asset at all, where LoadPlayerStats starts the balance at 0.
    int32_t initialBalance = 100;
    // Authored values that no operation reads.
    int32_t environmentChangeFrequency = 5;
    int32_t bonusFrequency = 5;

    // Each accessor pair shares one name: without an argument it reads, with one it writes, and no
    // range is checked.
    int32_t DefaultAudioMode() const { return defaultAudioMode; }
    void DefaultAudioMode(int32_t v) { defaultAudioMode = v; }
    int32_t DefaultVibrationMode() const { return defaultVibrationMode; }
    void DefaultVibrationMode(int32_t v) { defaultVibrationMode = v; }
    int32_t DefaultTutorialMode() const { return defaultTutorialMode; }
    void DefaultTutorialMode(int32_t v) { defaultTutorialMode = v; }
    int32_t InitialBalance() const { return initialBalance; }
    void InitialBalance(int32_t v) { initialBalance = v; }
    int32_t EnvironmentChangeFrequency() const { return environmentChangeFrequency; }
    void EnvironmentChangeFrequency(int32_t v) { environmentChangeFrequency = v; }
    int32_t BonusFrequency() const { return bonusFrequency; }
    void BonusFrequency(int32_t v) { bonusFrequency = v; }

    // The strings are the names the fields are registered under, so renaming a member need not
    // change them, while changing a string breaks data that uses it.
    static void Describe(engine::TypeBuilder<GameConfig>& t) {
        t.Field("defaultAudioMode", &GameConfig::defaultAudioMode)
            .Field("defaultVibrationMode", &GameConfig::defaultVibrationMode)
            .Field("defaultTutorialMode", &GameConfig::defaultTutorialMode)
            .Field("initialBalance", &GameConfig::initialBalance)
            .Field("environmentChangeFrequency", &GameConfig::environmentChangeFrequency)
            .Field("bonusFrequency", &GameConfig::bonusFrequency);
    }
};

}  // namespace Zanfor
