// InputRecorder: writes what the player did as a headless script (makirun --headless --script)
// that replays the same run.
//
// The desktop loop steps the game at a fixed dt, feeding at most one input event per step
// (DesktopInput), so the recording is a plain transcript: steps with no event add up into
// {"wait": seconds}, a step with an event becomes that event's step ({"pointerDown": [x, y]},
// {"pointerMove": ...}, {"pointerUp": [x, y]}, {"keyDown": "left"}, {"keyUp": "left"},
// {"stick": 0.6}), each of which the headless
// runner plays as "feed, then one frame". Pausing (minimising the window) and resuming become
// {"pause": true} and {"resume": true}, which run no frame, matching a desktop that runs no steps
// while minimised. The script also names the dt, the seed the run started from and the screen
// size in pixels; positions are viewport fractions written with enough digits to read back as
// the same floats.
//
// Room engine/host: the window and its devices (SDL, the GL context, OpenAL); it may include
// engine/gl, never the other way round.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/host/DesktopInput.h"

namespace engine {

class InputRecorder {
public:
    InputRecorder(float dt, uint32_t seed, int screenWidth, int screenHeight);

    // One game step, with the event fed before it (if any).
    void Step(const std::optional<InputEvent>& fed);
    void Pause(bool paused);

    // The script so far, ending with {"quit": true}.
    nlohmann::json Script() const;
    bool Write(const std::filesystem::path& file) const;
    int steps() const { return steps_; }

private:
    void FlushWait();

    float dt_;
    uint32_t seed_;
    int width_, height_;
    nlohmann::json steps_json_ = nlohmann::json::array();
    int idleSteps_ = 0;
    int steps_ = 0;
};

}  // namespace engine
