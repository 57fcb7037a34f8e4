// Boot: what every run of the game does first: data folder and log, content folder, seed,
// content loading, and the first scene.
#pragma once

#include <filesystem>
#include <string>

#include "app/Options.h"

namespace makirun {

class Boot {
public:
    // --content, then $MAKIRUN_CONTENT_DIR, then beside the program (content/ or
    // ../share/makirun/content), then the source tree it was built from.
    static std::filesystem::path FindContent(const Options& o);
    // Throws engine::ContentError or UsageError; the caller prints one line.
    static void Start(const Options& o);
};

}  // namespace makirun
