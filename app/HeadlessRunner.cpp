#include "app/HeadlessRunner.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>

#include "core/LevelManager.h"
#include "engine/app/Debug.h"
#include "engine/content/StateDump.h"
#include "engine/input/ClickTargets.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonText.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace makirun {

namespace {

struct StepFailed : std::runtime_error {
    int code;
    StepFailed(int c, const std::string& m) : std::runtime_error(m), code(c) {}
};

void WriteDump(const std::filesystem::path& path) {
    const std::string text = engine::StateDump::Capture().dump(2) + "\n";
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!engine::WriteFileAtomic(path, text))
        throw StepFailed(1, fmt::format("cannot write the dump {}", path.string()));
}

}  // namespace

int HeadlessRunner::Run(const Options& o, const Script& script) {
    using namespace engine;
    FrameLoop& loop = FrameLoop::Instance();
    const float dt = script.dt;
    auto frame = [&] {
        loop.Frame(dt);
        // A level refused for a content fault would leave the run in the menu for ever.
        if (const std::string& refusal = Zanfor::LevelManager::Refusal(); !refusal.empty())
            throw StepFailed(1, refusal);
    };
    bool quit = false;
    try {
        for (const ScriptStep& st : script.steps) {
            const std::string where = fmt::format("{}: step {}", o.script, st.index);
            if (st.IsInput()) {
                for (const auto& e : script.Expand(st)) {
                    if (e) e->Feed();
                    frame();
                }
                continue;
            }
            switch (st.kind) {
                case ScriptStep::Kind::WaitFor: {
                    const float until = Time::time + st.timeout;
                    if (!st.path.empty()) {
                        const bool wantActive = st.state == "active";
                        // An object that does not exist (yet, or any more) is not active.
                        auto shown = [&] {
                            const GameObject* go = Scene::Current().Find(st.path);
                            return go && go->activeInHierarchy();
                        };
                        while (shown() != wantActive) {
                            if (Time::time >= until)
                                throw StepFailed(
                                    1, fmt::format(
                                           "{}: waitFor {} {}: timed out after {} s "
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
                                1, fmt::format(
                                       "{}: waitFor state {}: timed out after {} s (state is {})",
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
                        error =
                            fmt::format("no object at \"{}\"",
                                        engine::ShortText(st.path, engine::kShortPathBytes));
                    else if (!ClickTargets::resolve)
                        error =
                            fmt::format("\"{}\" is not a UI button (no UI toolkit in this build)",
                                        engine::ShortText(st.path, engine::kShortPathBytes));
                    else
                        at = ClickTargets::resolve(st.path, error);
                    if (!at) throw StepFailed(2, fmt::format("{}: click: {}", where, error));
                    Input::FeedPointerDown(*at);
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
                    WriteDump(std::filesystem::path(st.path).is_absolute()
                                  ? std::filesystem::path(st.path)
                                  : script.folder / st.path);
                    break;
                case ScriptStep::Kind::Quit:
                    quit = true;
                    break;
                default:  // input steps, played above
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
