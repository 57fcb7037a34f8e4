// StartupHooks: the places in the game manager's start-up for managers that live in rooms
// built on top of the core (tutorial, ads, shop, currency, screens, platforms, game data,
// upgrades). Each such room registers its step once; a step nobody registered is skipped, as the
// optional managers are, with one log line naming it.
#pragma once

#include <functional>

namespace Zanfor {

class StartupHooks {
public:
    enum class Step {
        Tutorial,
        Ads,
        Shop,
        Currency,
        Screens,
        Platforms,
        GameData,
        ScreensEndInit,
        Upgrades,
        Count
    };

    static void Set(Step step, std::function<void()> fn);

    // Puts `fn` in a step's place for as long as it lives, then the registered handler back
    // (registrations are made once per process, so nothing may leave a step changed).
    class Scoped {
    public:
        Scoped(Step step, std::function<void()> fn);
        ~Scoped();
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        Step step_;
        std::function<void()> previous_;
    };
    static void Run(Step step);
    static const char* Name(Step step);
    static bool Has(Step step);
};

}  // namespace Zanfor

#include "engine/app/Preprocessor.h"

#define MAKIRUN_STARTUP_STEP(step, fn)                                                 \
    [[maybe_unused]] static const bool MAKIRUN_CONCAT(makirun_startup_, __COUNTER__) = \
        (::Zanfor::StartupHooks::Set(step, fn), true);
