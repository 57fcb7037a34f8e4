// Script: the steps of a headless run, checked whole before the first frame so that a typo in
// step 12 is reported at once, not a minute into the run.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"

namespace makirun {

struct ScriptStep {
    enum class Kind {
        Wait,
        WaitFor,
        Frames,
        PointerDown,
        PointerMove,
        PointerUp,
        Drag,
        Click,
        Key,
        KeyDown,
        KeyUp,
        Stick,
        Lane,
        Pause,
        Resume,
        Dump,
        Quit
    };
    Kind kind;
    int index = 0;  // 1-based, for messages
    float seconds = 0.0f;
    float timeout = 10.0f;
    int frames = 0;
    std::string state;  // waitFor a game state, "along", or (with `path`) "active" / "inactive"
    glm::vec2 from{0.0f}, to{0.0f};  // viewport fractions
    std::string path;                // click target, dump file, or object a waitFor watches
    engine::KeyCode key = engine::KeyCode::None;
    float value = 0.0f;  // stick, lane, or the along a waitFor waits for

    // Waits, frame counts, pointer, drag, key and stick steps: the ones that are only input.
    bool IsInput() const;
};

struct Script {
    float dt = 1.0f / 60.0f;
    std::optional<uint32_t> seed;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::filesystem::path folder;
    std::vector<ScriptStep> steps;

    // Throws ScriptError with "file: step N: what is wrong".
    static Script Load(const std::filesystem::path& file);
    // The same from a text; `name` stands for the file in messages.
    static Script Parse(std::string_view text, const std::string& name,
                        const std::filesystem::path& folder);

    // The input of one step, one entry a frame of `dt` (empty: no input that frame): a wait is
    // that many empty frames, a pointer or key step one event, a drag its press, one move a
    // frame over its length and its release. Steps that act on the run instead give nothing.
    // The headless runner and the window's replay both play a script through this.
    std::vector<std::optional<engine::InputEvent>> Expand(const ScriptStep& step) const;
    // Every step's input, for a window that cannot wait on the game: a step that does (waitFor,
    // click, dump) throws ScriptError naming `file` and the step.
    engine::FrameInputs ExpandAll(const std::string& file) const;
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace makirun
