/*
 * Turns raw pointer and key events into one frame's input state. The Feed functions append to a
 * queue; Sample empties it in arrival order and rewrites the state that the getters read until the
 * next Sample. Everything is static, so the whole program shares one pointer and one set of keys.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace platform {

namespace {
constexpr std::array<std::pair<KeyCode, const char*>, 13> kKeyNames{{
    {KeyCode::BackQuote, "backquote"},
    {KeyCode::Escape, "escape"},
    {KeyCode::Space, "space"},
    {KeyCode::Return, "return"},
    {KeyCode::F1, "f1"},
    {KeyCode::F11, "f11"},
    {KeyCode::F12, "f12"},
    {KeyCode::Left, "left"},
    {KeyCode::Right, "right"},
    {KeyCode::Up, "up"},
    {KeyCode::Down, "down"},
    {KeyCode::A, "a"},
    {KeyCode::D, "d"},
}};
}  // namespace

KeyCode KeyFromName(std::string_view name) {
    // Case is folded first, so "F12" and "f12" find the same key. The lookup table holds
    // lower-case names, and new entries have to follow that.
    std::string lower(name);
    for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (auto& [k, n] : kKeyNames)
        if (lower == n) return k;
    return KeyCode::None;
}

std::string_view KeyName(KeyCode key) {
    for (auto& [k, n] : kKeyNames)
        if (k == key) return n;
    return "none";
}

bool Input::GetKeyDown(KeyCode key) {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void Input::FeedPointerDown(glm::vec2 p) {
    raw_.push_back({Raw::Down, p, KeyCode::None});
}
void Input::FeedPointerMove(glm::vec2 p) {
    raw_.push_back({Raw::Move, p, KeyCode::None});
}
void Input::FeedPointerUp(glm::vec2 p) {
    raw_.push_back({Raw::Up, p, KeyCode::None});
}
void Input::FeedKey(KeyCode key) {
    raw_.push_back({Raw::Key, {}, key});
}

void Input::Sample() {
    // Pressed, released and keys last for one frame and are cleared here; held_ and position_
    // carry over.
    pressed_ = released_ = false;
    keysDown_.clear();
    for (const Raw& r : raw_) {
        switch (r.kind) {
            case Raw::Down:
                position_ = r.position;
                // A repeated Down while the button is held moves the pointer but is no new press.
                if (!held_) pressed_ = true;
                held_ = true;
                break;
            case Raw::Move:
                position_ = r.position;
                break;
            case Raw::Up:
                position_ = r.position;
                if (held_) released_ = true;
                // A tap shorter than a frame is still held for the frame it was pressed in,
                // so every reader sees the press.
                held_ = pressed_;
                break;
            case Raw::Key:
                keysDown_.push_back(r.key);
                break;
        }
    }
    raw_.clear();
    // A release that arrived with its press is applied next frame.
    if (held_ && released_ && pressed_) raw_.push_back({Raw::Up, position_, KeyCode::None});
    // A tap therefore reads as pressed and held in one frame and released in the next; readers do
    // not see both edges together.
    if (released_ && pressed_) released_ = false;
}

void Input::Reset() {
    held_ = pressed_ = released_ = false;
    position_ = {};
    keysDown_.clear();
    raw_.clear();
}

}  // namespace platform
