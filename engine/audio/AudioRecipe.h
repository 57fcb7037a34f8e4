// AudioRecipe: sound effects synthesised at start-up from small JSON recipes.
//
// We ship no recorded audio: each effect is a few lines of JSON in content/audio, one file per
// effect, and the clip takes the file's stem as its asset name. A recipe is a list of layers
// mixed together, an optional echo, and the peak level the mix is scaled to (so every effect
// sits at the loudness its author chose and none can clip):
//
//   { "volume": 0.8,                                   peak level of the clip, (0, 1]; 0.8
//     "layers": [ {
//         "wave": "sine",                              sine | square | triangle | saw | noise
//         "start": 0.0, "duration": 0.2,               seconds; the layer ends by 3 s
//         "frequency": 880 or [880, 1320],             Hz; a pair sweeps exponentially over the
//                                                      layer. Noise: optional sample-and-hold rate
//         "gain": 1.0,                                 level relative to the other layers
//         "duty": 0.5,                                 square only: share of the cycle spent high
//         "envelope": {"attack": 0.005, "decay": 0, "sustain": 1, "release": 0.02},
//                                                      seconds, sustain level 0..1; the release
//                                                      ends with the layer
//         "filter": {"type": "lowpass", "cutoff": 2000 or [from, to], "q": 0.707},
//                                                      lowpass | highpass | bandpass
//         "repeat": {"count": 3, "interval": 0.06, "falloff": 0.7},
//                                                      the layer again every interval, each
//                                                      repeat's gain times falloff
//         "seed": 1 } ],                               noise only: which noise
//     "delay": {"time": 0.12, "feedback": 0.3, "mix": 0.35} }
//
// Everything but "layers", "wave" and "duration" (and "frequency" for tones) is optional.
// Reads are strict: an unknown field, a wrong type or a value out of range is a ContentError
// "file: /layers/0/frequency: what is wrong", and loading stops there.
// Decay and release fall along (1 - x)^2, close enough to the exponential fall of a struck
// object and cheap; noise comes from a seeded generator so every run makes the same clips.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

// Makes the clip a recipe describes; `file` names the recipe in error messages.
std::shared_ptr<AudioClip> Synthesize(const nlohmann::ordered_json& recipe, const std::string& name,
                                      const std::string& file);
// Reads and synthesises one recipe file; the clip is named after the file stem.
std::shared_ptr<AudioClip> LoadRecipe(const std::filesystem::path& file);
// Every *.json recipe in `folder`, in name order, added to the AssetDatabase. Returns how many.
int LoadRecipes(const std::filesystem::path& folder);

}  // namespace engine::audio
