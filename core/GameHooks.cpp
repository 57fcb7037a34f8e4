/*
 * Gives each hook its storage as a function-local static, built on first use, so a static
 * initialiser in another source file can fill a slot whatever order the files are initialised in.
 */
#include "core/GameHooks.h"

namespace Zanfor {

#define MAKIRUN_HOOK_SLOT(name, type) \
    type& GameHooks::name() {         \
        static type slot;             \
        return slot;                  \
    }
MAKIRUN_HOOK_SLOT(RemoteSettings, GameHook<>)
MAKIRUN_HOOK_SLOT(StatsApplied, GameHook<const PlayerStats&>)
MAKIRUN_HOOK_SLOT(LevelActivated, GameHook<BaseLevel&>)
MAKIRUN_HOOK_SLOT(LevelStarted, GameHook<int32_t>)
MAKIRUN_HOOK_SLOT(LevelCompleted, GameHook<int32_t>)
MAKIRUN_HOOK_SLOT(LevelFailed, GameHook<int32_t>)
MAKIRUN_HOOK_SLOT(SaveUnlocks, GameHook<Save&>)
MAKIRUN_HOOK_SLOT(SaveBalance, GameHook<Save&>)
#undef MAKIRUN_HOOK_SLOT

}  // namespace Zanfor
