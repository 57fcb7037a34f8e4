/*
 * Plays a script's steps against the engine's frame loop and turns a failed step into an exit
 * code. Run hands each step to Play, which either changes some state at once or lets time pass
 * through Frame. Frame feeds the stick for the held lane, advances the engine by the script's dt,
 * then checks for a refused level before calling afterFrame. A lane step only stores its target,
 * so the steering happens in the frames of the steps after it. Failures travel as StepFailed up to
 * Run.
 */
#include "app/HeadlessRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/LevelManager.h"
#include "engine/app/Debug.h"
#include "engine/content/StateDump.h"
#include "engine/input/ClickTargets.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/spline/SplineFollower.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonText.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "run/PlayerController.h"

namespace makirun {

namespace {

using StepFailed = HeadlessRunner::StepFailed;

void WriteDump(const std::filesystem::path& path) {
    const std::string text = engine::StateDump::Capture().dump(2) + "\n";
    std::error_code ec;
    // The error code is dropped here because a folder that could not be made shows up as a failed
    // write just below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!engine::WriteFileAtomic(path, text))
        throw StepFailed(1, fmt::format("cannot write the dump {}", path.string()));
}

// How close to its lane the runner counts as there; closer than a frame's steer at a tenth of
// the stick, so it settles instead of trembling about the lane.
constexpr float kLaneTolerance = 0.02f;

}  // namespace

// Works out one frame's stick from the gap between the runner and its lane. Without a lane, a
// player or leave to steer, the stick stays at 0.
void HeadlessRunner::SteerToLane() {
    using engine::Input;
    float stick = 0.0f;
    Zanfor::PlayerController* p = Zanfor::PlayerController::Instance.Get();
    if (lane_ && p && p->CanSteer()) {
        // A full stick moves the runner keySteerSpeed screen widths a second, ten metres a width.
        const float perFrame = p->keySteerSpeed * 10.0f * script_.dt;
        // A lane outside the runner's limits is pulled to the nearest one; otherwise the gap could
        // never close and the stick would stay pushed.
        const float target = std::clamp(*lane_, p->maxOffsetMinus, p->maxOffsetPlus);
        const float gap = target - p->Steering();
        if (std::abs(gap) > kLaneTolerance && perFrame > 0.0f) {
            // Half the gap a frame: the game applies a frame's steer one frame late, and a full
            // gap would overshoot and swing.
            const float axis = std::clamp(0.5f * gap / perFrame, -1.0f, 1.0f);
            // Maps the axis from 0..1 onto kStickDeadZone..1, so a small correction is not lost in
            // the dead zone. With keySteerSpeed 1 and dt 0.0166667, perFrame is about 0.167: a gap
            // of 0.1 gives an axis of 0.3, and with a dead zone of 0.2 that would be a raw stick
            // of 0.44.
            const float raw =
                Input::kStickDeadZone + (1.0f - Input::kStickDeadZone) * std::abs(axis);
            stick = axis < 0.0f ? -raw : raw;
        }
    }
    // Only changes are fed. A run that never sets a lane feeds nothing from here, and losing the
    // right to steer feeds a single 0 that lets go.
    if (stick != stickFed_) {
        Input::FeedStick(stick);
        stickFed_ = stick;
    }
}

void HeadlessRunner::Frame() {
    SteerToLane();
    engine::FrameLoop::Instance().Frame(script_.dt);
    // A level refused for a content fault would leave the run in the menu for ever.
    if (const std::string& refusal = Zanfor::LevelManager::Refusal(); !refusal.empty())
        throw StepFailed(1, refusal);
    if (afterFrame) afterFrame();
}

// Input, waitFor and click steps can play frames; lane, pause, resume, dump and quit take effect
// without one.
void HeadlessRunner::Play(const ScriptStep& st) {
    using namespace engine;
    FrameLoop& loop = FrameLoop::Instance();
    const Options& o = options_;
    const Script& script = script_;
    auto frame = [&] { Frame(); };
    const std::string where = fmt::format("{}: step {}", o.script, st.index);
    if (st.IsInput()) {
        for (const auto& e : script.Expand(st)) {
            // An empty entry feeds nothing but still costs its frame, which keeps the step's
            // timing.
            if (e) e->Feed();
            frame();
        }
        return;
    }
    if (st.kind == ScriptStep::Kind::Lane) {
        lane_ = st.value;
        return;
    }
    // Handled ahead of the switch, where a waitFor without a path would compare "along" with the
    // game's state name.
    if (st.kind == ScriptStep::Kind::WaitFor && st.state == "along") {
        const float until = Time::time + st.timeout;
        auto along = [] {
            Zanfor::PlayerController* p = Zanfor::PlayerController::Instance.Get();
            SplineFollower* f = p ? p->follower.Get() : nullptr;
            // With no runner the distance reads -1, so a wait for 0 or more goes on until one
            // appears or the time runs out.
            return f ? f->distance() : -1.0f;
        };
        // The goal is tested before the deadline, here and in the waits below: one already met
        // costs no frame, and one met on the last frame still passes.
        while (along() < st.value) {
            if (Time::time >= until)
                throw StepFailed(1, fmt::format("{}: waitFor along {}: timed out after {} s (the "
                                                "runner is at {:.1f})",
                                                where, st.value, st.timeout, along()));
            frame();
        }
        return;
    }
    switch (st.kind) {
        case ScriptStep::Kind::WaitFor: {
            const float until = Time::time + st.timeout;
            if (!st.path.empty()) {
                // Any state other than "active" waits for the object to be inactive, which a
                // missing object satisfies at once.
                const bool wantActive = st.state == "active";
                // An object that does not exist (yet, or any more) is not active.
                auto shown = [&] {
                    // Looked up afresh on each test, since a frame may create or destroy the
                    // object and a kept pointer could dangle.
                    const GameObject* go = Scene::Current().Find(st.path);
                    return go && go->activeInHierarchy();
                };
                while (shown() != wantActive) {
                    if (Time::time >= until)
                        throw StepFailed(
                            1, fmt::format("{}: waitFor {} {}: timed out after {} s "
                                           "({})",
                                           where, st.state,
                                           engine::ShortText(st.path, engine::kShortPathBytes),
                                           st.timeout,
                                           Scene::Current().Find(st.path)
                                               ? (wantActive ? "still inactive" : "still active")
                                               : "no object at that path"));
                    frame();
                }
                break;
            }
            while (StateDump::GameState() != st.state) {
                if (Time::time >= until) {
                    const std::string now = StateDump::GameState();
                    throw StepFailed(
                        1, fmt::format("{}: waitFor state {}: timed out after {} s (state is {})",
                                       where, st.state, st.timeout, now.empty() ? "not set" : now));
                }
                frame();
            }
            break;
        }
        case ScriptStep::Kind::Click: {
            std::string error;
            std::optional<glm::vec2> at;
            if (!Scene::Current().Find(st.path))
                error = fmt::format("no object at \"{}\"",
                                    engine::ShortText(st.path, engine::kShortPathBytes));
            else if (!ClickTargets::resolve)
                error = fmt::format("\"{}\" is not a UI button (no UI toolkit in this build)",
                                    engine::ShortText(st.path, engine::kShortPathBytes));
            else
                at = ClickTargets::resolve(st.path, error);
            // Each failing branch leaves the position empty and the reason in error. Code 2 marks
            // a bad step, against 1 for a wait that timed out.
            if (!at) throw StepFailed(2, fmt::format("{}: click: {}", where, error));
            Input::FeedPointerDown(*at);
            // Press and release fall in separate frames, both at the point resolved before the
            // press, even if the button moves meanwhile.
            frame();
            Input::FeedPointerUp(*at);
            frame();
            break;
        }
        case ScriptStep::Kind::Pause:
            loop.Pause(true);
            break;
        case ScriptStep::Kind::Resume:
            loop.Pause(false);
            break;
        case ScriptStep::Kind::Dump:
            // A relative path is taken from the script's folder, unlike the dump path in the
            // options, which Run uses as given.
            WriteDump(std::filesystem::path(st.path).is_absolute() ? std::filesystem::path(st.path)
                                                                   : script.folder / st.path);
            break;
        case ScriptStep::Kind::Quit:
            quit = true;
            break;
        default:  // input steps, played above
            break;
    }
}

int HeadlessRunner::Run(const Options& o, const Script& script) {
    HeadlessRunner runner(o, script);
    try {
        for (const ScriptStep& st : script.steps) {
            runner.Play(st);
            if (runner.quit) break;
        }
        // The application quits at the end of every run: the game saves on quit.
        engine::FrameLoop::Instance().Quit();
        // Written after Quit, so it shows the state the quit leaves behind. Being inside the try,
        // a failed write also ends in exit code 1.
        if (!o.dump.empty()) WriteDump(o.dump);
    } catch (const StepFailed& e) {
        // Only StepFailed becomes an exit code; other exceptions pass on to the caller.
        std::fprintf(stderr, "makirun: %s\n", e.what());
        return e.code;
    }
    return 0;
}

}  // namespace makirun
