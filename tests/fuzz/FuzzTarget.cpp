// One libFuzzer program per entry of FuzzEntries, chosen at build time (MAKIRUN_FUZZ_TARGET).
#include <cstdio>
#include <cstdlib>

#include "engine/app/Debug.h"
#include "tests/fuzz/FuzzEntries.h"

namespace {
const makirun::fuzz::Target* g_target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEchoToStderr(false);
    g_target = makirun::fuzz::FindTarget(MAKIRUN_FUZZ_TARGET);
    // A name that FindTarget does not know ends the process here with exit code 2.
    // LLVMFuzzerTestOneInput relies on that, since it calls through g_target without a null check.
    if (!g_target) {
        std::fprintf(stderr, "fuzz: no target \"%s\"\n", MAKIRUN_FUZZ_TARGET);
        std::exit(2);
    }
    // Runs once, before the first input.
    if (std::string_view(MAKIRUN_FUZZ_TARGET) == "content") makirun::fuzz::PrepareContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_target->run(data, size);
    return 0;
}
