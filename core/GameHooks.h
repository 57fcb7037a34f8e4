// GameHooks: the calls the core makes into rooms built on top of it (economy, run, services).
// The core owns the moment of each call; the room that owns the work fills the slot once from a
// static initialiser. An empty slot is skipped, so the core runs on its own in tests and tools.
//
// StartupHooks holds the game manager's start-up steps; these are the remaining ones, each with
// the arguments the caller has at hand.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace Zanfor {

class BaseLevel;
struct PlayerStats;
struct Save;

template <class... Args>
class GameHook {
public:
    void Set(std::function<void(Args...)> fn) { fn_ = std::move(fn); }
    void operator()(Args... args) const {
        if (fn_) fn_(args...);
    }

private:
    std::function<void(Args...)> fn_;
};

struct GameHooks {
    // The loading scene wakes: remote settings are read before anything uses them.
    static GameHook<>& RemoteSettings();
    // The progress record reached the game manager; after every StatsLoaded listener.
    static GameHook<const PlayerStats&>& StatsApplied();
    // A level goes live: its runner sets off.
    static GameHook<BaseLevel&>& LevelActivated();
    // A level started, was completed or failed (level number).
    static GameHook<int32_t>& LevelStarted();
    static GameHook<int32_t>& LevelCompleted();
    static GameHook<int32_t>& LevelFailed();
    // Filling the save record: the unlock lists, then (after the level) the balance.
    static GameHook<Save&>& SaveUnlocks();
    static GameHook<Save&>& SaveBalance();
};

}  // namespace Zanfor

#ifndef MAKIRUN_CONCAT
#define MAKIRUN_CONCAT_INNER(a, b) a##b
#define MAKIRUN_CONCAT(a, b) MAKIRUN_CONCAT_INNER(a, b)
#endif
#define MAKIRUN_GAME_HOOK(slot, fn)                                                 \
    [[maybe_unused]] static const bool MAKIRUN_CONCAT(makirun_hook_, __COUNTER__) = \
        (::Zanfor::GameHooks::slot().Set(fn), true);
