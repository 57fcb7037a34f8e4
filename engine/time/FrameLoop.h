// FrameLoop: one frame of the game, always in the same nine steps.
//
//   1 input sampled (and scene loads requested earlier complete)   2 Start of newly enabled
//   3 physics step and trigger reactions                           4 Update
//   5 delayed calls and routines that are due                      6 tweens
//   7 LateUpdate                                                   8 render (desktop only)
//   9 end of frame: destroyed objects are disabled, destroyed and removed
//
// Rooms that own a step (input, physics, tweens, render) hook into it; the loop itself knows
// only the scene and the scheduler. Every step is timed into the profile of the last frame.
#pragma once

#include <functional>
#include <vector>

namespace engine {

struct FrameProfile {
    // Microseconds spent in each step of the last frame.
    double input = 0, start = 0, physics = 0, update = 0, scheduled = 0, tweens = 0, lateUpdate = 0,
           render = 0, endOfFrame = 0, total = 0;
};

enum class FramePhase { Input, Physics, Tweens, Render };

class FrameLoop {
public:
    static FrameLoop& Instance();
    static void Reset();

    // Hooks run in the order they were added; the returned id removes one.
    int AddHook(FramePhase phase, std::function<void(float dt)> fn);
    void RemoveHook(int id);
    // Whether anything runs in that phase (a picture is drawn only where a render hook is).
    bool HasHooks(FramePhase phase) const;

    void Frame(float dt);
    const FrameProfile& LastProfile() const { return profile_; }

    // Application notifications, delivered between frames.
    void Pause(bool paused);
    void Quit();

private:
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void(float)> fn;
    };
    void RunHooks(FramePhase phase, float dt);

    std::vector<Hook> hooks_;
    int nextHook_ = 1;
    FrameProfile profile_;
};

}  // namespace engine
