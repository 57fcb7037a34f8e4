// AudioClip: one sound effect as mono float samples in -1..1 at 44100 Hz.
//
// Clips are made at start-up from the recipes in content/audio (AudioRecipe.h) and live in the
// AssetDatabase under the recipe's file stem, so content refers to them by name ("SushiCollect").
// A clip never changes after it is made; backends may cache their own copy of the samples.
#pragma once

#include <vector>

#include "engine/content/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    static constexpr int kFrequency = 44100;

    std::vector<float> samples;
    int frequency = kFrequency;

    int sampleCount() const { return static_cast<int>(samples.size()); }
    // Seconds at pitch 1.
    float length() const {
        return static_cast<float>(samples.size()) / static_cast<float>(frequency);
    }
};

}  // namespace engine
