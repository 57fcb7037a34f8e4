// Input: the primary pointer, keys and a gamepad's left stick, as sampled at the first step of
// the frame.
//
// A backend (the desktop window, or a headless script) feeds raw events between frames; the
// frame's first step turns them into this frame's state, so "pressed this frame" is true for
// exactly one frame even when press and release arrive between the same two frames (a key
// released in the frame it was pressed in still counts as held for that frame).
//
// A pad's buttons arrive as keys of their own (PadA, PadB), so whatever reads keys reads them
// the same way. HorizontalAxis folds the steering keys and the stick into one value, as a
// player expects of a desktop game: left arrow or A against right arrow or D (both held, or
// neither, is no steer by keys), else the stick past its dead zone, rescaled so that steering
// starts from nothing at the zone's edge instead of jumping.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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
    D,
    PadA,
    PadB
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
    static bool GetKey(KeyCode key);  // held this frame
    static bool anyKeyDown() { return !keysDown_.empty(); }
    static float stick() { return stick_; }  // left stick x as fed, -1 (left) .. 1 (right)
    // -1 (left) .. 1 (right): the steering keys, else the stick past its dead zone.
    static float HorizontalAxis();
    // True in the frame HorizontalAxis leaves 0 (a fresh steer, as a fresh press is).
    static bool HorizontalAxisDown() { return axisDown_; }
    static constexpr float kStickDeadZone = 0.25f;
    static float StickDeadZone(float raw);

    // Backend side: raw events, applied at the next Sample().
    static void FeedPointerDown(glm::vec2 pixels);
    static void FeedPointerMove(glm::vec2 pixels);
    static void FeedPointerUp(glm::vec2 pixels);
    static void FeedKey(KeyCode key);  // a tap: pressed this frame, released after it
    static void FeedKeyDown(KeyCode key);
    static void FeedKeyUp(KeyCode key);
    static void FeedStick(float x);

    // Step 1 of the frame.
    static void Sample();
    static void Reset();

private:
    static inline bool held_ = false, pressed_ = false, released_ = false;
    static inline glm::vec2 position_{0.0f};
    static inline std::vector<KeyCode> keysDown_;
    static inline std::vector<KeyCode> keysHeld_;
    static inline float stick_ = 0.0f;
    static inline bool axisDown_ = false, axisWasZero_ = true;

    struct Raw {
        enum Kind { Down, Move, Up, Key, KeyDown, KeyUp, Stick } kind;
        glm::vec2 position;
        KeyCode key;
        float value = 0.0f;
    };
    static inline std::vector<Raw> raw_;
    static inline std::vector<Raw> rawLater_;
};

}  // namespace engine

#include "engine/content/EnumNames.h"
MAKIRUN_ENUM(engine::KeyCode, None, BackQuote, Escape, Space, Return, F1, F11, F12, Left, Right,
             Up, Down, A, D, PadA, PadB)
