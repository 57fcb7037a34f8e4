// Input: the primary pointer and keys, as sampled at the first step of the frame.
//
// A backend (the desktop window, or a headless script) feeds raw events between frames; the
// frame's first step turns them into this frame's state, so "pressed this frame" is true for
// exactly one frame even when press and release arrive between the same two frames.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class KeyCode {
    None,
    BackQuote,
    Escape,
    Space,
    Return,
    F1,
    F11,
    F12,
    Left,
    Right,
    Up,
    Down,
    A,
    D
};
KeyCode KeyFromName(std::string_view name);  // "backquote", "f12", ...; None when unknown
std::string_view KeyName(KeyCode key);

class Input {
public:
    // This frame's state.
    static bool GetMouseButton(int button) { return button == 0 && held_; }
    static bool GetMouseButtonDown(int button) { return button == 0 && pressed_; }
    static bool GetMouseButtonUp(int button) { return button == 0 && released_; }
    static glm::vec2 mousePosition() { return position_; }  // pixels, origin bottom left
    static bool GetKeyDown(KeyCode key);
    static bool anyKeyDown() { return !keysDown_.empty(); }

    // Backend side: raw events, applied at the next Sample().
    static void FeedPointerDown(glm::vec2 pixels);
    static void FeedPointerMove(glm::vec2 pixels);
    static void FeedPointerUp(glm::vec2 pixels);
    static void FeedKey(KeyCode key);

    // Step 1 of the frame.
    static void Sample();
    static void Reset();

private:
    static inline bool held_ = false, pressed_ = false, released_ = false;
    static inline glm::vec2 position_{0.0f};
    static inline std::vector<KeyCode> keysDown_;

    struct Raw {
        enum Kind { Down, Move, Up, Key } kind;
        glm::vec2 position;
        KeyCode key;
    };
    static inline std::vector<Raw> raw_;
};

}  // namespace platform

#include "platform/content/EnumNames.h"
MAKIRUN_ENUM(platform::KeyCode, None, BackQuote, Escape, Space, Return, F1, F11, F12, Left, Right,
             Up, Down, A, D)
