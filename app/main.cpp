// makirun: Initialise -> run frames -> shut down.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Script.h"
#include "bench/harness/RunBenchmark.h"
#include "platform/app/Debug.h"
#include "platform/app/Random.h"
#include "platform/app/Version.h"
#include "platform/content/ContentError.h"
#include "platform/scene/Screen.h"

#ifdef MAKIRUN_HAS_DESKTOP
#include "platform/desktop/DesktopApp.h"
#endif

#ifdef MAKIRUN_HAS_DESKTOP
namespace {
// A headless script's input as one entry a 1/60 s window step. Steps that wait on the game
// (waitFor, click, dump) have no meaning in a window and are refused.
std::vector<std::optional<platform::DesktopEvent>> ReplaySteps(const makirun::Script& script,
                                                               const std::string& file) {
    using makirun::ScriptStep;
    using Kind = platform::DesktopEvent::Kind;
    std::vector<std::optional<platform::DesktopEvent>> out;
    auto frames = [&](float seconds) {
        return std::max(0, static_cast<int>(std::lround(seconds / (1.0f / 60.0f))));
    };
    auto pointer = [&](Kind k, glm::vec2 at) {
        platform::DesktopEvent e;
        e.kind = k;
        e.viewport = at;
        out.emplace_back(e);
    };
    glm::vec2 last{0.5f, 0.5f};
    for (const ScriptStep& st : script.steps) {
        switch (st.kind) {
            case ScriptStep::Kind::Wait:
                out.insert(out.end(), static_cast<size_t>(frames(st.seconds)), std::nullopt);
                break;
            case ScriptStep::Kind::Frames:
                out.insert(out.end(), static_cast<size_t>(st.frames), std::nullopt);
                break;
            case ScriptStep::Kind::PointerDown:
                pointer(Kind::PointerDown, last = st.to);
                break;
            case ScriptStep::Kind::PointerMove:
                pointer(Kind::PointerMove, last = st.to);
                break;
            case ScriptStep::Kind::PointerUp:
                pointer(Kind::PointerUp, st.path == "at" ? (last = st.to) : last);
                break;
            case ScriptStep::Kind::Drag: {
                pointer(Kind::PointerDown, st.from);
                const int n = std::max(1, frames(st.seconds));
                for (int i = 1; i <= n; ++i)
                    pointer(Kind::PointerMove,
                            st.from + (st.to - st.from) *
                                          (static_cast<float>(i) / static_cast<float>(n)));
                pointer(Kind::PointerUp, last = st.to);
                break;
            }
            case ScriptStep::Kind::Key: {
                platform::DesktopEvent e;
                e.kind = Kind::Key;
                e.key = st.key;
                out.emplace_back(e);
                break;
            }
            case ScriptStep::Kind::Quit:
            case ScriptStep::Kind::Pause:
            case ScriptStep::Kind::Resume:
                break;
            default:
                throw makirun::ScriptError(fmt::format(
                    "{}: step {}: this step waits on the game and cannot be replayed in a window",
                    file, st.index));
        }
    }
    return out;
}
}  // namespace
#endif

int main(int argc, char** argv) {
    using namespace makirun;
    std::vector<std::string> args(argv + 1, argv + argc);
    Options o;
    try {
        o = Options::Parse(args);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "makirun: %s\n", e.what());
        return 2;
    }
    if (o.help) {
        std::fputs(Options::HelpText(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("makirun %s\n", platform::kVersion);
        return 0;
    }
    try {
        if (o.headless && o.bench) {
            platform::Debug::SetEchoToStderr(false);
            return Zanfor::RunBenchmark::RunAll(1200);
        }
        if (o.headless) {
            Script script;
            if (!o.script.empty()) script = Script::Load(o.script);
            platform::Screen::width = script.screenWidth;
            platform::Screen::height = script.screenHeight;
            platform::Debug::SetEchoToStderr(false);
            if (!o.seed && script.seed) o.seed = script.seed;
            Boot::Start(o);
            return HeadlessRunner::Run(o, script);
        }
#ifdef MAKIRUN_HAS_DESKTOP
        if (!o.replay.empty())
            platform::SetDesktopReplay(ReplaySteps(Script::Load(o.replay), o.replay));
        Boot::Start(o);
        return platform::RunDesktop(o.record, o.screenshot, o.screenshotAt, o.benchRender);
#else
        // No window in this build: play the first scene headless for a few seconds.
        o.headless = true;
        platform::Debug::SetEchoToStderr(false);
        Boot::Start(o);
        Script script;
        ScriptStep wait{};
        wait.kind = ScriptStep::Kind::Wait;
        wait.index = 1;
        wait.seconds = 5.0f;
        script.steps.push_back(wait);
        const int rc = HeadlessRunner::Run(o, script);
        std::printf(
            "makirun: this build has no window; played the first scene headless for 5 s (exit "
            "%d)\n",
            rc);
        return rc;
#endif
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "makirun: %s\n", e.what());
        return 2;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "makirun: %s\n", e.what());
        return 2;
    } catch (const platform::ContentError& e) {
        std::fprintf(stderr, "makirun: content: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makirun: %s\n", e.what());
        return 1;
    }
}
