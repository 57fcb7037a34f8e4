// makirun: Initialise -> run -> shut down.
//
// Initialise reads the command line and the script, then boots the game (data folder, content,
// first scene); run plays it headless, in the window, or as a benchmark; shutting down is the
// game's quit inside each runner (it saves), and every failure on the way is one line on stderr
// with the exit code it deserves: 2 for a wrong flag, script or content file, 1 otherwise.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/HeadlessRunner.h"
#include "app/LevelBot.h"
#include "app/Options.h"
#include "app/Script.h"
#include "bench/harness/RunBenchmark.h"
#include "core/GameManager.h"
#include "engine/app/Debug.h"
#include "engine/app/Version.h"
#include "engine/content/ContentError.h"
#include "engine/scene/Screen.h"

#ifdef MAKIRUN_HAS_DESKTOP
#include "engine/host/DesktopApp.h"
#include "screens/MainMenuUI.h"
#include "screens/UIManager.h"
#include "screens/shop/ShopController.h"
#endif

namespace {

using namespace makirun;

// What a run plays, read before anything boots so a bad script costs nothing.
struct Plan {
    Script script;
    bool fallback = false;
#ifdef MAKIRUN_HAS_DESKTOP
    engine::DesktopOptions desktop;
#endif
};

#ifdef MAKIRUN_HAS_DESKTOP
// The main menu with the cosmetic shop's turning display open, as a player browsing items sees it.
engine::BenchView ShopBenchView() {
    // Looked up without Instance(), which would make an empty manager before the game is up.
    auto menu = []() -> Zanfor::MainMenuUI* {
        Zanfor::UIManager* ui = Zanfor::UIManager::instance.Get();
        return ui ? dynamic_cast<Zanfor::MainMenuUI*>(ui->MainMenuUI.Get()) : nullptr;
    };
    engine::BenchView view;
    view.name = "main menu with the shop's display open";
    view.open = [menu] {
        Zanfor::GameManager* game = Zanfor::GameManager::instance.Get();
        if (!game || game->currentGameState != Zanfor::GameState::MAIN_MENU) return false;
        Zanfor::MainMenuUI* m = menu();
        if (!m) return false;
        m->OpenShop();
        return true;
    };
    view.close = [menu] {
        if (Zanfor::MainMenuUI* m = menu()) {
            if (Zanfor::ShopController* shop = Zanfor::ShopController::Instance.Get())
                shop->OpenTab(-1);
            m->CloseShop();
        }
    };
    return view;
}
#endif

#ifndef MAKIRUN_HAS_DESKTOP
// A build without a window plays the first scene headless for a few seconds.
Script FallbackScript() {
    Script script;
    ScriptStep wait{};
    wait.kind = ScriptStep::Kind::Wait;
    wait.index = 1;
    wait.seconds = 5.0f;
    script.steps.push_back(wait);
    return script;
}
#endif

Plan Initialise(Options& o) {
    Plan plan;
    if (o.headless && o.bench) {
        engine::Debug::SetEchoToStderr(false);
        return plan;
    }
#ifdef MAKIRUN_HAS_DESKTOP
    if (!o.headless) {
        engine::DesktopOptions& d = plan.desktop;
        d.recordFile = o.record;
        if (!o.replay.empty()) d.replay = Script::Load(o.replay).ExpandAll(o.replay);
        d.screenshotFile = o.screenshot;
        if (o.screenshotAt) d.screenshotAt = *o.screenshotAt;
        d.benchRender = o.benchRender;
        if (o.benchRender) d.benchViews.push_back(ShopBenchView());
        Boot::Start(o);
        return plan;
    }
#else
    if (!o.headless) {
        o.headless = true;
        plan.script = FallbackScript();
        plan.fallback = true;
    }
#endif
    if (!o.script.empty() && !plan.fallback) plan.script = Script::Load(o.script);
    engine::Screen::width = plan.script.screenWidth;
    engine::Screen::height = plan.script.screenHeight;
    engine::Debug::SetEchoToStderr(false);
    if (!o.seed && plan.script.seed) o.seed = plan.script.seed;
    Boot::Start(o);
    return plan;
}

int Run(const Options& o, const Plan& plan) {
    if (o.headless && o.bench) return Zanfor::RunBenchmark::RunAll(1200, Boot::FindContent(o));
#ifdef MAKIRUN_HAS_DESKTOP
    if (!o.headless) return engine::RunDesktop(plan.desktop);
    return HeadlessRunner::Run(o, plan.script);
#else
    const int rc = HeadlessRunner::Run(o, plan.script);
    if (plan.fallback)
        std::printf(
            "makirun: this build has no window; played the first scene headless for 5 s (exit "
            "%d)\n",
            rc);
    return rc;
#endif
}

int Fail(const char* what, const char* prefix, int code) {
    std::fprintf(stderr, "makirun: %s%s\n", prefix, what);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    try {
        o = Options::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        return Fail(e.what(), "", 2);
    }
    if (o.help) {
        std::fputs(Options::HelpText(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("makirun %s\n", engine::kVersion);
        return 0;
    }
    try {
        if (o.solve) return LevelBot::Report(o);
        const Plan plan = Initialise(o);
        return Run(o, plan);
    } catch (const ScriptError& e) {
        return Fail(e.what(), "", 2);
    } catch (const UsageError& e) {
        return Fail(e.what(), "", 2);
    } catch (const engine::ContentError& e) {
        return Fail(e.what(), "content: ", 2);
    } catch (const std::exception& e) {
        return Fail(e.what(), "", 1);
    } catch (...) {
        return Fail("stopped by an unknown error", "", 1);
    }
}
