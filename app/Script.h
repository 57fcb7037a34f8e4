// Script: the steps of a headless run, checked whole before the first frame so that a typo in
// step 12 is reported at once, not a minute into the run.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/Input.h"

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
    std::string state;
    glm::vec2 from{0.0f}, to{0.0f};  // viewport fractions
    std::string path;                // click target or dump file
    platform::KeyCode key = platform::KeyCode::None;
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
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace makirun
