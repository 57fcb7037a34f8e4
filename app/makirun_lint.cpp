// makirun-lint: checks every content file; one line per fault, then one per warning. Exits 1 when
// there is any fault, 0 when the content is clean or has warnings only, 2 on a wrong flag.
#include <cstdio>
#include <exception>
#include <string>

#include "engine/app/Debug.h"
#include "engine/content/ContentLint.h"

int main(int argc, char** argv) {
    std::string dir = MAKIRUN_SOURCE_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::puts(
                "usage: makirun-lint [CONTENT_DIR]\nChecks scenes, prefabs, levels and config "
                "assets.\nPrints \"file: /object/path: Component.field: what is wrong\" for each "
                "fault, then each warning;\nexits 1 when there is a fault, 0 otherwise.");
            return 0;
        }
        if (a.starts_with("-")) {
            std::fprintf(stderr, "makirun-lint: unknown option \"%s\"\n", a.c_str());
            return 2;
        }
        dir = a;
    }
    engine::Debug::SetEchoToStderr(false);
    engine::ContentLint::Report report;
    try {
        report = engine::ContentLint::Run(dir);
    } catch (const std::exception& e) {
        // The linter reports content faults as lines; anything that still escapes is one too.
        std::printf("%s\n", e.what());
        std::fprintf(stderr, "makirun-lint: could not check %s\n", dir.c_str());
        return 1;
    }
    for (const auto& f : report.faults) std::printf("%s\n", f.c_str());
    for (const auto& w : report.warnings) std::printf("%s\n", w.c_str());
    if (!report.faults.empty())
        std::fprintf(stderr, "makirun-lint: %zu fault(s), %zu warning(s) in %s\n",
                     report.faults.size(), report.warnings.size(), dir.c_str());
    else if (!report.warnings.empty())
        std::printf("makirun-lint: %s is clean but for %zu warning(s)\n", dir.c_str(),
                    report.warnings.size());
    else
        std::printf("makirun-lint: %s is clean\n", dir.c_str());
    return report.faults.empty() ? 0 : 1;
}
