/*
 * Queues raw pointer, key and stick events and folds them into one frame's state when Sample runs.
 * The Feed calls only append to raw_, so readers such as GetKey and HorizontalAxis see nothing new
 * until then. Sample replays the queue in arrival order and carries a release over to the next
 * frame when it would hide a press from this one. The state is static, one set for the whole
 * program, and the pressed and released flags last until the next Sample.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace engine {

namespace {
// Names are stored in lower case because KeyFromName lowers only its argument; None has no entry
// and is the fallback both ways.
constexpr std::array<std::pair<KeyCode, const char*>, 15> kKeyNames{{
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
    {KeyCode::PadA, "pad_a"},
    {KeyCode::PadB, "pad_b"},
}};

bool Has(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

KeyCode KeyFromName(std::string_view name) {
    std::string lower(name);
    // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
    // cast.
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
    return Has(keysDown_, key);
}

bool Input::GetKey(KeyCode key) {
    return Has(keysHeld_, key);
}

float Input::StickDeadZone(float raw) {
    // The argument order matters: std::min returns its first argument when the comparison is
    // false, so a NaN survives to the test below instead of becoming a full 1.
    const float magnitude = std::min(std::abs(raw), 1.0f);
    if (!(magnitude > kStickDeadZone)) return 0.0f;  // NaN too
    // With a zone of 0.25, a raw -0.625 gives (0.625 - 0.25) / 0.75 = 0.5, returned as -0.5.
    const float scaled = (magnitude - kStickDeadZone) / (1.0f - kStickDeadZone);
    return raw < 0.0f ? -scaled : scaled;
}

float Input::HorizontalAxis() {
    const bool left = GetKey(KeyCode::Left) || GetKey(KeyCode::A);
    const bool right = GetKey(KeyCode::Right) || GetKey(KeyCode::D);
    // Opposing keys cancel to 0 and still override the stick, which is read only when no steering
    // key is held.
    if (left && right) return 0.0f;
    if (left) return -1.0f;
    if (right) return 1.0f;
    return StickDeadZone(stick_);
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
void Input::FeedKeyDown(KeyCode key) {
    raw_.push_back({Raw::KeyDown, {}, key});
}
void Input::FeedKeyUp(KeyCode key) {
    raw_.push_back({Raw::KeyUp, {}, key});
}
void Input::FeedStick(float x) {
    raw_.push_back({Raw::Stick, {}, KeyCode::None, x});
}

void Input::Sample() {
    pressed_ = released_ = false;
    keysDown_.clear();
    // Two buffers taking turns, so a steady stream of input keeps its memory.
    std::vector<Raw>& later = rawLater_;
    later.clear();
    for (const Raw& r : raw_) {
        switch (r.kind) {
            case Raw::Down:
                position_ = r.position;
                // A second Down while held moves the pointer but is no new press.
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
                // A tap is held for its own frame only.
                if (!Has(keysHeld_, r.key)) {
                    keysHeld_.push_back(r.key);
                    // The matching release waits in the queue for the next Sample. A key already
                    // held gets none, so a tap does not cut short a hold begun by KeyDown.
                    later.push_back({Raw::KeyUp, {}, r.key});
                }
                if (!Has(keysDown_, r.key)) keysDown_.push_back(r.key);
                break;
            case Raw::KeyDown:
                // Repeated KeyDowns for a held key are ignored, so they raise no new press.
                if (!Has(keysHeld_, r.key)) {
                    keysHeld_.push_back(r.key);
                    if (!Has(keysDown_, r.key)) keysDown_.push_back(r.key);
                }
                break;
            case Raw::KeyUp:
                // Released in the frame it was pressed in: held for this frame, up in the next.
                if (Has(keysDown_, r.key) && Has(keysHeld_, r.key))
                    later.push_back(r);
                else
                    std::erase(keysHeld_, r.key);
                break;
            case Raw::Stick:
                stick_ = r.value;
                break;
        }
    }
    // The carried-over events become the front of the next frame's queue, ahead of whatever is fed
    // from now on.
    raw_.swap(later);
    // A release that arrived with its press is applied next frame.
    if (held_ && released_ && pressed_)
        raw_.insert(raw_.begin(), {Raw::Up, position_, KeyCode::None});
    // Press and release are never reported together: a tap reads as pressed and held in this
    // frame, released in the next.
    if (released_ && pressed_) released_ = false;
    // Compared only after all events are applied, so swinging from -1 straight to 1 between
    // samples is no fresh steer.
    const bool zero = HorizontalAxis() == 0.0f;
    axisDown_ = axisWasZero_ && !zero;
    axisWasZero_ = zero;
}

void Input::Reset() {
    held_ = pressed_ = released_ = false;
    position_ = {};
    keysDown_.clear();
    keysHeld_.clear();
    stick_ = 0.0f;
    axisDown_ = false;
    axisWasZero_ = true;
    raw_.clear();
    rawLater_.clear();
}

}  // namespace engine
