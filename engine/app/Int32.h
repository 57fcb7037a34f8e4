// Int32: 32-bit signed arithmetic that never overflows into undefined behaviour.
//
// Balances, prices and stored counts were designed around 32-bit integers. Two kinds of answer
// at the edge of the range:
//   - Wrap* wraps (two's complement): a defined, if odd, number, for values where no direction
//     is better than another (a level number shown on screen, a hash).
//   - Sat* stops at the end of the range it runs into. Money takes these: a gain at the top of
//     the range must leave the player rich, not wrap the balance to -2.1 billion, and a price
//     built of a multiplier, a level and toppings must stay the largest price, not turn negative.
#pragma once

#include <cstdint>
#include <limits>

namespace engine {

inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

inline int32_t SatNarrow(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
inline int32_t SatAdd(int32_t a, int32_t b) {
    return SatNarrow(int64_t{a} + int64_t{b});
}
inline int32_t SatSub(int32_t a, int32_t b) {
    return SatNarrow(int64_t{a} - int64_t{b});
}
// Two int32 factors multiply exactly in 64 bits (|a*b| <= 2^62).
inline int32_t SatMul(int32_t a, int32_t b) {
    return SatNarrow(int64_t{a} * int64_t{b});
}

}  // namespace engine
