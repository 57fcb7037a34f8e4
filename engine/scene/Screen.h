// Screen: the size of the screen in pixels. The desktop sets it from the window; headless runs
// take it from the script (1080 x 1920 unless told otherwise).
#pragma once

namespace engine {

struct Screen {
    static inline int width = 1080;
    static inline int height = 1920;
    static inline float dpi = 160.0f;

    // Back to the headless default (Engine::Reset).
    static void Reset() {
        width = 1080;
        height = 1920;
        dpi = 160.0f;
    }
};

}  // namespace engine
