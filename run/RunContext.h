// RunContext: how the run's components reach the level they play in, the game's tuning, and the
// sound, haptic and money services.
//
// The run is played inside the game scene, where the level manager names the current level and
// the game manager carries the tuning; it is also built piecemeal in tests and benchmarks, where
// neither manager may exist. Every lookup here therefore reads what is live and never creates a
// manager as a side effect (creating a game manager would start the whole start-up sequence).
#pragma once

#include <cstdint>

#include "core/GameManager.h"
#include "engine/app/Int32.h"
#include "services/AudioItemType.h"

namespace engine {
class Transform;
}

namespace Zanfor {

class BaseLevel;

class RunContext {
public:
    // The level manager's current level, else the first live level of the scene.
    static BaseLevel* CurrentLevel();
    // Where run-time objects of the level are parented (the level's own transform).
    static engine::Transform* LevelTransform();
    static RunTuning Tuning();

    static void Haptic(HapticType type);
    static void Sound(AudioItemType type);
    static void Gain(int32_t amount);
};

}  // namespace Zanfor
