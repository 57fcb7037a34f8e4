#include "engine/app/Random.h"

namespace engine {

float Random::value() {
    // 24 bits: every value is an exact float, and both 0 and 1 can come out.
    const uint32_t bits = Engine()() >> 8;
    return static_cast<float>(bits) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps the spread even for spans that do not divide 2^32.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t x;
    do x = Engine()();
    while (x >= limit);
    return static_cast<int>(min + static_cast<int64_t>(x % span));
}

}  // namespace engine
