// makirun: Initialise -> run frames -> shut down.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Script.h"
#include "platform/app/Debug.h"
#include "platform/app/Random.h"
#include "platform/app/Version.h"
#include "platform/content/ContentError.h"
#include "platform/scene/Screen.h"
#include "run/RunBenchmark.h"

#ifdef MAKIRUN_HAS_DESKTOP
#include "platform/desktop/DesktopApp.h"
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
