// SdlRumbleBackend: haptic patterns as gamepad rumble through SDL2.
//
// The first joystick that can rumble is used; it is looked for again whenever a pattern
// starts without one (pads come and go; the front end pumps SDL events). A pattern's pulses are
// stepped from the frame loop's input phase by wall-clock milliseconds, since a vibration is
// felt in real time whatever the game clock does; each pulse is one SDL rumble request at the
// pulse's strength on both motors for the pulse's duration, so a late frame cannot leave a pad
// shaking. Starting a pattern replaces the one running.
//
// Room engine/host: the window and its devices (SDL, the GL context, OpenAL); it may include
// engine/gl, never the other way round.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "engine/haptics/HapticBackend.h"

namespace engine {

class SdlRumbleBackend : public HapticBackend {
public:
    // `clock` gives milliseconds; SDL_GetTicks unless a test drives it.
    explicit SdlRumbleBackend(std::function<uint32_t()> clock = {});
    ~SdlRumbleBackend() override;
    SdlRumbleBackend(const SdlRumbleBackend&) = delete;
    SdlRumbleBackend& operator=(const SdlRumbleBackend&) = delete;

    void Play(const HapticPattern& pattern) override;
    bool hasPad() const { return pad_ != nullptr; }

    // Sends the pulse due now; the frame hook calls it once a frame.
    void Step();

private:
    bool FindPad();

    std::function<uint32_t()> clock_;
    SDL_Joystick* pad_ = nullptr;
    HapticPattern pattern_;
    uint32_t startMs_ = 0;
    int pulse_ = -2;  // index of the pulse last sent; -1 before the first, -2 when done
    int hook_ = 0;
};

}  // namespace engine
