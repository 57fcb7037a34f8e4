// Engine: brings every engine room back to a clean slate (tests, and a restart of a headless
// run). Rooms with global state register a reset hook once; hooks run newest first so a room
// is reset before the rooms it was built on. Every global a room keeps belongs in its hook, the
// game's as much as the engine's: a test that sets one needs no restore of its own, and a test
// that throws between setting and restoring leaks nothing into the next.
#pragma once

#include <functional>

namespace engine {

class Engine {
public:
    static void Reset();
    static void AddResetHook(void (*hook)());
};

}  // namespace engine
