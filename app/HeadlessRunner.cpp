#include "app/HeadlessRunner.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>

#include "platform/app/Debug.h"
#include "platform/content/StateDump.h"
#include "platform/input/ClickTargets.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Screen.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/Time.h"

namespace makirun {

namespace {

struct StepFailed : std::runtime_error {
    int code;
    StepFailed(int c, const std::string& m) : std::runtime_error(m), code(c) {}
};

glm::vec2 Pixels(glm::vec2 viewport) {
    return {viewport.x * static_cast<float>(platform::Screen::width),
            viewport.y * static_cast<float>(platform::Screen::height)};
}

void WriteDump(const std::filesystem::path& path) {
    const std::string text = platform::StateDump::Capture().dump(2) + "\n";
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!platform::WriteFileAtomic(path, text))
        throw StepFailed(1, fmt::format("cannot write the dump {}", path.string()));
}

}  // namespace

int HeadlessRunner::Run(const Options& o, const Script& script) {
    using namespace platform;
    FrameLoop& loop = FrameLoop::Instance();
    const float dt = script.dt;
    auto frame = [&] { loop.Frame(dt); };
    auto framesFor = [&](float seconds) {
        return std::max(0, static_cast<int>(std::lround(seconds / dt)));
    };
    bool quit = false;
    try {
        for (const ScriptStep& st : script.steps) {
            const std::string where = fmt::format("{}: step {}", o.script, st.index);
            switch (st.kind) {
                case ScriptStep::Kind::Wait:
                    for (int i = framesFor(st.seconds); i > 0; --i) frame();
                    break;
                case ScriptStep::Kind::Frames:
                    for (int i = 0; i < st.frames; ++i) frame();
                    break;
                case ScriptStep::Kind::WaitFor: {
                    const float until = Time::time + st.timeout;
                    while (StateDump::GameState() != st.state) {
                        if (Time::time >= until) {
                            const std::string now = StateDump::GameState();
                            throw StepFailed(
                                1, fmt::format(
                                       "{}: waitFor state {}: timed out after {} s (state is {})",
                                       where, st.state, st.timeout, now.empty() ? "not set" : now));
                        }
                        frame();
                    }
                    break;
                }
                case ScriptStep::Kind::PointerDown:
                    Input::FeedPointerDown(Pixels(st.to));
                    frame();
                    break;
                case ScriptStep::Kind::PointerMove:
                    Input::FeedPointerMove(Pixels(st.to));
                    frame();
                    break;
                case ScriptStep::Kind::PointerUp:
                    Input::FeedPointerUp(st.path == "at" ? Pixels(st.to) : Input::mousePosition());
                    frame();
                    break;
                case ScriptStep::Kind::Drag: {
                    Input::FeedPointerDown(Pixels(st.from));
                    frame();
                    const int n = std::max(1, framesFor(st.seconds));
                    for (int i = 1; i <= n; ++i) {
                        const float t = static_cast<float>(i) / static_cast<float>(n);
                        Input::FeedPointerMove(Pixels(st.from + (st.to - st.from) * t));
                        frame();
                    }
                    Input::FeedPointerUp(Pixels(st.to));
                    frame();
                    break;
                }
                case ScriptStep::Kind::Click: {
                    std::string error;
                    std::optional<glm::vec2> at;
                    if (!Scene::Current().Find(st.path))
                        error = fmt::format("no object at \"{}\"", st.path);
                    else if (!ClickTargets::resolve)
                        error = fmt::format(
                            "\"{}\" is not a UI button (no UI toolkit in this build)", st.path);
                    else
                        at = ClickTargets::resolve(st.path, error);
                    if (!at) throw StepFailed(2, fmt::format("{}: click: {}", where, error));
                    Input::FeedPointerDown(*at);
                    frame();
                    Input::FeedPointerUp(*at);
                    frame();
                    break;
                }
                case ScriptStep::Kind::Key:
                    Input::FeedKey(st.key);
                    frame();
                    break;
                case ScriptStep::Kind::Pause:
                    loop.Pause(true);
                    break;
                case ScriptStep::Kind::Resume:
                    loop.Pause(false);
                    break;
                case ScriptStep::Kind::Dump:
                    WriteDump(std::filesystem::path(st.path).is_absolute()
                                  ? std::filesystem::path(st.path)
                                  : script.folder / st.path);
                    break;
                case ScriptStep::Kind::Quit:
                    quit = true;
                    break;
            }
            if (quit) break;
        }
        // The application quits at the end of every run: the game saves on quit.
        loop.Quit();
        if (!o.dump.empty()) WriteDump(o.dump);
    } catch (const StepFailed& e) {
        std::fprintf(stderr, "makirun: %s\n", e.what());
        return e.code;
    }
    return 0;
}

}  // namespace makirun
