// Random: the one seedable generator of the game, with the usual engine semantics: a float
// range includes both ends, an int range excludes its top. Headless runs seed it from the
// script or --seed so a run can be replayed exactly.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed) { Engine().seed(seed); }
    static float value();                      // [0, 1]
    static float Range(float min, float max);  // [min, max]
    static int Range(int min, int max);        // [min, max); min when max <= min
    static std::mt19937& Engine() {
        static std::mt19937 gen(1);
        return gen;
    }
};

}  // namespace engine
