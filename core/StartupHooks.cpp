/*
 * Keeps one handler per start-up step in a single table and runs it on request. Set, Scoped, Has
 * and Run all reach that table through Steps() and index it by the enum's value, so Step::Count
 * gives its size and must not be passed as a step. A handler has to be registered before Run is
 * called for its step.
 */
#include "core/StartupHooks.h"

#include <fmt/format.h>
#include <array>
#include <utility>

#include "engine/app/Debug.h"

namespace Zanfor {

namespace {
// Built on the first call, so static initialisers in other source files can register here whatever
// order they run in.
std::array<std::function<void()>, static_cast<size_t>(StartupHooks::Step::Count)>& Steps() {
    static std::array<std::function<void()>, static_cast<size_t>(StartupHooks::Step::Count)> steps;
    return steps;
}
}  // namespace

void StartupHooks::Set(Step step, std::function<void()> fn) {
    Steps()[static_cast<size_t>(step)] = std::move(fn);
}

// The exchange installs the new handler and keeps the old one, which may be empty. Nested guards
// on one step must end in reverse order.
StartupHooks::Scoped::Scoped(Step step, std::function<void()> fn)
    : step_(step), previous_(std::exchange(Steps()[static_cast<size_t>(step)], std::move(fn))) {}

StartupHooks::Scoped::~Scoped() {
    Steps()[static_cast<size_t>(step_)] = std::move(previous_);
}

const char* StartupHooks::Name(Step step) {
    switch (step) {
        case Step::Tutorial:
            return "Tutorial";
        case Step::Ads:
            return "Ads";
        case Step::Shop:
            return "Shop";
        case Step::Currency:
            return "Currency";
        case Step::Screens:
            return "Screens";
        case Step::Platforms:
            return "Platforms";
        case Step::GameData:
            return "GameData";
        case Step::ScreensEndInit:
            return "ScreensEndInit";
        case Step::Upgrades:
            return "Upgrades";
        case Step::Count:
            break;
    }
    return "?";
}

bool StartupHooks::Has(Step step) {
    return static_cast<bool>(Steps()[static_cast<size_t>(step)]);
}

void StartupHooks::Run(Step step) {
    if (auto& fn = Steps()[static_cast<size_t>(step)]) {
        fn();
        return;
    }
    // Said out loud: a room that forgot to register would otherwise go unnoticed.
    engine::Debug::Log(fmt::format("startup: no handler for step {}; skipped", Name(step)));
}

}  // namespace Zanfor
