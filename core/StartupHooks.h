// StartupHooks: the places in the game manager's start-up for managers that live in rooms
// built on top of the core (tutorial, ads, shop, currency, screens, platforms, game data,
// upgrades). Each such room
// registers its step once; a step nobody registered is skipped, as the optional managers are.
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
    static void Run(Step step);
};

}  // namespace Zanfor

#ifndef MAKIRUN_CONCAT
#define MAKIRUN_CONCAT_INNER(a, b) a##b
#define MAKIRUN_CONCAT(a, b) MAKIRUN_CONCAT_INNER(a, b)
#endif
#define MAKIRUN_STARTUP_STEP(step, fn)                                                 \
    [[maybe_unused]] static const bool MAKIRUN_CONCAT(makirun_startup_, __COUNTER__) = \
        (::Zanfor::StartupHooks::Set(step, fn), true);
