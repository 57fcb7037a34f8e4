// ContentLint: checks every content file by building it in a scratch scene with the lifecycle
// suspended (no game code runs), so each fault is found the way the game would meet it.
// Rooms add checks of their own (a level must reference its runner, ...) with AddCheck.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

class ContentLint {
public:
    // A check gets the built root of a prefab or level and its file; it returns fault lines
    // in the usual "file: /object/path: Component.field: what is wrong" form.
    using Check = std::function<void(GameObject& root, const std::string& file,
                                     std::vector<std::string>& faults)>;
    static void AddCheck(Check check);
    // Runs every registered check on one built tree (the loader's own refusal of bad content).
    static void CheckObject(GameObject& root, const std::string& file,
                            std::vector<std::string>& faults);

    // Every fault found; empty when the content is clean.
    static std::vector<std::string> Run(const std::filesystem::path& contentDir);
};

}  // namespace platform

#define MAKIRUN_LINT_CHECK(fn)                                                      \
    [[maybe_unused]] static const bool MAKIRUN_CONCAT(makirun_lint_, __COUNTER__) = \
        (::platform::ContentLint::AddCheck(fn), true);
