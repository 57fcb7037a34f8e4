// Int32: 32-bit signed arithmetic that wraps (two's complement) instead of overflowing into
// undefined behaviour. Balances, prices and stored counts were designed around 32-bit integers;
// a damaged save or a runaway multiplier must give a defined, if odd, number, never a trap.
#pragma once

#include <cstdint>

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

}  // namespace engine
