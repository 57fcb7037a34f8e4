// Names of enumeration values, for content files and dumps.
//
//     MAKIRUN_ENUM(Zanfor::GameState, START, MAIN_MENU, PLAY, PAUSE, END_GAME_FAIL,
//     END_GAME_COMPLETE)
//
// at global scope, after the enumeration. Content may give a value by name or by number; dumps
// write the name, or the number when no name matches (flag sets).
#pragma once

#include <span>
#include <string_view>
#include <utility>

namespace engine {

// The unspecialised form answers for an enumeration that has no MAKIRUN_ENUM: kDeclared is false
// and the list is empty, so callers can loop over List() without a special case.
template <class E>
struct EnumNames {
    static constexpr bool kDeclared = false;
    static std::span<const std::pair<long long, const char*>> List() { return {}; }
};

}  // namespace engine

// The cast lets scoped enumerations through, and the trailing comma lets items stand side by side
// in a braced list. The name reaches #v through other macros, so an enumerator that is also a
// macro would be replaced before it is turned into text.
#define MAKIRUN_ENUM_ITEM(E, v) std::pair<long long, const char*>{static_cast<long long>(E::v), #v},
// Forces one more scan, for preprocessors that hand __VA_ARGS__ on as a single argument; the scan
// splits it at its commas again.
#define MAKIRUN_ENUM_EXPAND(x) x
#define MAKIRUN_ENUM_1(E, a) MAKIRUN_ENUM_ITEM(E, a)
// A macro can't call itself, so there is one per count: each emits its first name and passes the
// rest to the next lower one. MAKIRUN_ENUM_3(E, A, B, C) gives A, then _2 gives B, then _1 gives C
// and ends the chain.
#define MAKIRUN_ENUM_2(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_1(E, __VA_ARGS__))
#define MAKIRUN_ENUM_3(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_2(E, __VA_ARGS__))
#define MAKIRUN_ENUM_4(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_3(E, __VA_ARGS__))
#define MAKIRUN_ENUM_5(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_4(E, __VA_ARGS__))
#define MAKIRUN_ENUM_6(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_5(E, __VA_ARGS__))
#define MAKIRUN_ENUM_7(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_6(E, __VA_ARGS__))
#define MAKIRUN_ENUM_8(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_7(E, __VA_ARGS__))
#define MAKIRUN_ENUM_9(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_8(E, __VA_ARGS__))
#define MAKIRUN_ENUM_10(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_9(E, __VA_ARGS__))
#define MAKIRUN_ENUM_11(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_10(E, __VA_ARGS__))
#define MAKIRUN_ENUM_12(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_11(E, __VA_ARGS__))
#define MAKIRUN_ENUM_13(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_12(E, __VA_ARGS__))
#define MAKIRUN_ENUM_14(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_13(E, __VA_ARGS__))
#define MAKIRUN_ENUM_15(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_14(E, __VA_ARGS__))
#define MAKIRUN_ENUM_16(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_15(E, __VA_ARGS__))
#define MAKIRUN_ENUM_17(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_16(E, __VA_ARGS__))
#define MAKIRUN_ENUM_18(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_17(E, __VA_ARGS__))
#define MAKIRUN_ENUM_19(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_18(E, __VA_ARGS__))
#define MAKIRUN_ENUM_20(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_19(E, __VA_ARGS__))
#define MAKIRUN_ENUM_21(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_20(E, __VA_ARGS__))
#define MAKIRUN_ENUM_22(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_21(E, __VA_ARGS__))
#define MAKIRUN_ENUM_23(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_22(E, __VA_ARGS__))
// The longest list supported. Going to 25 takes a new macro here, a _25 placeholder in
// MAKIRUN_ENUM_PICK and a new entry at the head of the list in MAKIRUN_ENUM_ALL, all together.
#define MAKIRUN_ENUM_24(E, a, ...) \
    MAKIRUN_ENUM_ITEM(E, a) MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_23(E, __VA_ARGS__))
// Yields its 25th argument, whatever comes before or after it.
#define MAKIRUN_ENUM_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, \
                          _17, _18, _19, _20, _21, _22, _23, _24, NAME, ...)                     \
    NAME
// Counts the names by letting them push the macro list to the right. With 3 names, MAKIRUN_ENUM_24
// lands in place 4 and MAKIRUN_ENUM_3 in place 25, which is the one picked. The list must
// therefore run downwards without gaps.
#define MAKIRUN_ENUM_ALL(E, ...)                                                             \
    MAKIRUN_ENUM_EXPAND(MAKIRUN_ENUM_PICK(                                                   \
        __VA_ARGS__, MAKIRUN_ENUM_24, MAKIRUN_ENUM_23, MAKIRUN_ENUM_22, MAKIRUN_ENUM_21,     \
        MAKIRUN_ENUM_20, MAKIRUN_ENUM_19, MAKIRUN_ENUM_18, MAKIRUN_ENUM_17, MAKIRUN_ENUM_16, \
        MAKIRUN_ENUM_15, MAKIRUN_ENUM_14, MAKIRUN_ENUM_13, MAKIRUN_ENUM_12, MAKIRUN_ENUM_11, \
        MAKIRUN_ENUM_10, MAKIRUN_ENUM_9, MAKIRUN_ENUM_8, MAKIRUN_ENUM_7, MAKIRUN_ENUM_6,     \
        MAKIRUN_ENUM_5, MAKIRUN_ENUM_4, MAKIRUN_ENUM_3, MAKIRUN_ENUM_2,                      \
        MAKIRUN_ENUM_1)(E, __VA_ARGS__))

// Specialises EnumNames for E, so it must come before any code that uses EnumNames<E>. The array
// is a local static, which keeps the returned span valid after the call. Its order is that of the
// arguments, and searches that stop at the first match depend on it.
#define MAKIRUN_ENUM(E, ...)                                               \
    template <>                                                            \
    struct engine::EnumNames<E> {                                        \
        static constexpr bool kDeclared = true;                            \
        static std::span<const std::pair<long long, const char*>> List() { \
            static const std::pair<long long, const char*> items[] = {     \
                MAKIRUN_ENUM_ALL(E, __VA_ARGS__)};                         \
            return items;                                                  \
        }                                                                  \
    };
