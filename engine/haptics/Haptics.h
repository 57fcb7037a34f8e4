// Haptics: plays a pattern on the current backend.
//
//     Haptics::Play(2);               // by the game's index: ImpactMedium
//     Haptics::Play("Success");
//
// An index or name that is no pattern plays nothing and says so in the log. Engine::Reset puts
// the null backend back; the front end installs its own after start-up.
#pragma once

#include <memory>
#include <string_view>

#include "engine/haptics/HapticBackend.h"

namespace engine {

class Haptics {
public:
    static void Play(int index);
    static void Play(std::string_view name);
    static void Play(const HapticPattern& pattern);

    static HapticBackend& Backend();
    static void Install(std::unique_ptr<HapticBackend> backend);
    template <class B>
    static B& Use(std::unique_ptr<B> backend) {
        B& b = *backend;
        Install(std::move(backend));
        return b;
    }
    static void Reset();
};

}  // namespace engine
