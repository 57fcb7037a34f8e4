/*
 * Resolves an index or name to a pattern and hands it to one process-wide backend. Backend creates
 * a missing one through Install, so the reset hook is registered on that path too.
 */
#include "engine/haptics/Haptics.h"

#include "engine/app/Debug.h"
#include "engine/haptics/NullHapticBackend.h"
#include "engine/time/Engine.h"

namespace engine {

namespace {
std::unique_ptr<HapticBackend> g_backend;
}

HapticBackend& Haptics::Backend() {
    if (!g_backend) Install(nullptr);
    return *g_backend;
}

void Haptics::Install(std::unique_ptr<HapticBackend> backend) {
    // The static's initialiser runs once, so replacing backends repeatedly adds a single hook.
    static const bool hooked = (Engine::AddResetHook(&Haptics::Reset), true);
    (void)hooked;
    g_backend = backend ? std::move(backend) : std::make_unique<NullHapticBackend>();
}

void Haptics::Reset() {
    // References obtained from Backend or Use dangle after this; the next Backend call makes a
    // null backend.
    g_backend.reset();
}

void Haptics::Play(const HapticPattern& pattern) {
    Backend().Play(pattern);
}

void Haptics::Play(int index) {
    if (const HapticPattern* p = HapticPattern::At(index))
        Play(*p);
    else
        Debug::LogWarning(fmt::format("haptics: no pattern {} (patterns are 0..{})", index,
                                      HapticPattern::BuiltIn().size() - 1));
}

void Haptics::Play(std::string_view name) {
    if (const HapticPattern* p = HapticPattern::Find(name))
        Play(*p);
    else
        Debug::LogWarning(fmt::format("haptics: no pattern \"{}\"", name));
}

}  // namespace engine
