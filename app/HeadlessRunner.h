// HeadlessRunner: plays a script frame by frame at its fixed step and writes dumps.
//
// Besides the player's own input it steers by lanes: a `lane` step names the sideways offset the
// runner should hold, and from then on every frame the runner moves the gamepad's stick just so
// far that the runner gets there at the speed a held key steers, and lets go once it is there.
// The game sees nothing but a stick, so a lane plan plays by the same rules as a player. The
// level bot plays through the same object, a step at a time, watching the run between frames.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/Options.h"
#include "app/Script.h"

namespace makirun {

class HeadlessRunner {
public:
    // Exit code: 0 done, 1 a step failed (waitFor timed out), 2 a bad step.
    static int Run(const Options& o, const Script& script);

    struct StepFailed : std::runtime_error {
        int code;
        StepFailed(int c, const std::string& m) : std::runtime_error(m), code(c) {}
    };

    HeadlessRunner(const Options& o, const Script& script) : options_(o), script_(script) {}
    // Plays one step; throws StepFailed. A quit step sets `quit`.
    void Play(const ScriptStep& st);
    // One frame at the script's step, with the lane's stick fed first.
    void Frame();

    bool quit = false;
    // Called after every frame (the bot's look at the run).
    std::function<void()> afterFrame;

private:
    void SteerToLane();

    const Options& options_;
    const Script& script_;
    std::optional<float> lane_;
    float stickFed_ = 0.0f;
};

}  // namespace makirun
