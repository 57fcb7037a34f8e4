// makirun-lint: checks every content file; one line per fault, exit 1 when there is any.
#include <cstdio>
#include <string>

#include "platform/app/Debug.h"
#include "platform/content/ContentLint.h"

int main(int argc, char** argv) {
    std::string dir = MAKIRUN_SOURCE_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::puts(
                "usage: makirun-lint [CONTENT_DIR]\nChecks scenes, prefabs, levels and config "
                "assets.");
            return 0;
        }
        if (a.starts_with("-")) {
            std::fprintf(stderr, "makirun-lint: unknown option \"%s\"\n", a.c_str());
            return 2;
        }
        dir = a;
    }
    platform::Debug::SetEchoToStderr(false);
    const auto faults = platform::ContentLint::Run(dir);
    for (const auto& f : faults) std::printf("%s\n", f.c_str());
    if (faults.empty()) std::printf("makirun-lint: %s is clean\n", dir.c_str());
    return faults.empty() ? 0 : 1;
}
