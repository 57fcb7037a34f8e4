// Time: the game clock, advanced once per frame by the frame loop.
#pragma once

namespace engine {

struct Time {
    static inline float deltaTime = 0.0f;
    static inline float time = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline int frameCount = 0;
    static void Reset() {
        deltaTime = time = unscaledDeltaTime = 0.0f;
        frameCount = 0;
    }
};

struct Application {
    // Frames per second the desktop loop paces to; -1 leaves it to vsync.
    static inline int targetFrameRate = -1;
    static inline bool isPaused = false;
    static inline bool quitRequested = false;
};

}  // namespace engine
