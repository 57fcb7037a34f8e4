/*
 * Plays a pattern of timed pulses on the first joystick that can rumble. Play stores the pattern
 * and its start time, and Step, run from the frame loop's input phase, works out which pulse is
 * due. pulse_ is -1 before the first, an index while one runs, and -2 once the pattern is over.
 */
#include "engine/host/SdlRumble.h"

#include <algorithm>

#include "engine/time/FrameLoop.h"

namespace engine {

SdlRumbleBackend::SdlRumbleBackend(std::function<uint32_t()> clock)
    : clock_(clock ? std::move(clock) : [] { return static_cast<uint32_t>(SDL_GetTicks()); }) {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    hook_ = FrameLoop::Instance().AddHook(FramePhase::Input, [this](float) { Step(); });
    FindPad();
}

SdlRumbleBackend::~SdlRumbleBackend() {
    // The hook captures this, so it is removed before anything it uses is torn down.
    FrameLoop::Instance().RemoveHook(hook_);
    if (pad_) {
        SDL_JoystickRumble(pad_, 0, 0, 0);
        SDL_JoystickClose(pad_);
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool SdlRumbleBackend::FindPad() {
    // A pad that is still attached is kept; an unplugged one is closed and the search starts
    // again.
    if (pad_ && SDL_JoystickGetAttached(pad_)) return true;
    if (pad_) SDL_JoystickClose(pad_);
    pad_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) {
        SDL_Joystick* j = SDL_JoystickOpen(i);
        if (!j) continue;
        if (SDL_JoystickHasRumble(j))
            pad_ = j;
        else
            SDL_JoystickClose(j);
    }
    return pad_ != nullptr;
}

void SdlRumbleBackend::Play(const HapticPattern& pattern) {
    pattern_ = pattern;
    startMs_ = clock_();
    pulse_ = -1;
    if (!FindPad()) return;
    Step();
}

void SdlRumbleBackend::Step() {
    if (!pad_ || pulse_ == -2) return;
    // Unsigned subtraction stays correct when the millisecond clock wraps past its maximum.
    const uint32_t elapsed = clock_() - startMs_;
    uint32_t begin = 0;
    int due = -2;  // past the last pulse
    uint32_t left = 0;
    // With pulses of 100 and 50 ms, 120 ms elapsed falls in the second, with 30 ms left. Pulses of
    // zero or negative length are skipped.
    for (size_t i = 0; i < pattern_.pulses.size(); ++i) {
        const uint32_t end =
            begin + static_cast<uint32_t>(std::max(pattern_.pulses[i].durationMs, 0));
        if (elapsed < end) {
            due = static_cast<int>(i);
            left = end - elapsed;
            break;
        }
        begin = end;
    }
    // SDL is called only when the due pulse changes, not on each frame.
    if (due == pulse_) return;
    pulse_ = due;
    if (due < 0) {
        SDL_JoystickRumble(pad_, 0, 0, 0);
        return;
    }
    const float s = std::clamp(pattern_.pulses[static_cast<size_t>(due)].strength, 0.0f, 1.0f);
    const auto level = static_cast<Uint16>(s * 65535.0f);
    SDL_JoystickRumble(pad_, level, level, left);
}

}  // namespace engine
