// RunContext: how the run's components reach the level they play in, the game's tuning, and the
// sound, haptic and money services.
//
// The run is played inside the game scene, where the level manager names the current level and
// the game manager carries the tuning; it is also built piecemeal in tests and benchmarks, where
// neither manager may exist. Every lookup here therefore reads what is live and never creates a
// manager as a side effect (creating a game manager would start the whole start-up sequence).
#pragma once

#include <cstdint>

#include "services/AudioItemType.h"

namespace platform {
class Transform;
}

namespace Zanfor {

class BaseLevel;

struct RunTuning {
    int32_t playerSpeed = 10;
    int32_t playerSpeedAtLevelEnd = 14;
    int32_t sliceSpeed = 4;
    float spaceBetweenPieces = 1.2f;
    int32_t upgradePrices = 5;
    int32_t levelEndScoreIncremental = 20;
};

class RunContext {
public:
    // The level manager's current level, else the first live level of the scene.
    static BaseLevel* CurrentLevel();
    // Where run-time objects of the level are parented (the level's own transform).
    static platform::Transform* LevelTransform();
    static RunTuning Tuning();

    static void Haptic(HapticType type);
    static void Sound(AudioItemType type);
    static void Gain(int32_t amount);

    // 32-bit arithmetic that wraps instead of overflowing into undefined behaviour.
    static int32_t Add(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static int32_t Mul(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    }
};

}  // namespace Zanfor
