// ContentLint: checks every content file by building it in a scratch scene with the lifecycle
// suspended (no game code runs), so each fault is found the way the game would meet it.
// Rooms add checks of their own (a level must reference its runner, ...) with AddCheck.
//
// A build names every fault of its file, not only the first. A fault is reported once, where it
// was written: a broken prefab placed by ten levels is one line for the prefab, not eleven. A
// check's fault inside a placed prefab that the prefab shows on its own is left to the prefab;
// one that only the placing file causes (an override, say) stays with that file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class ContentLint {
public:
    // A check gets the built root of a prefab or level and its file; it returns fault lines
    // in the usual "file: /object/path: Component.field: what is wrong" form.
    using Check = std::function<void(GameObject& root, const std::string& file,
                                     std::vector<std::string>& faults)>;
    static void AddCheck(Check check);
    // A check of an element the game can play without (a bistro missing a button): the linter
    // refuses its faults like any other, while a loader that asks for them apart only logs them
    // and keeps the file.
    static void AddSurvivableCheck(Check check);
    // A check of a fault the game would otherwise meet only when a player taps (a click on a
    // method its target lacks): the linter makes it, and so does the loader of every scene it
    // builds, which refuses the scene on it.
    static void AddBuildCheck(Check check);
    // The build checks on a scene's built tree, before anything in it wakes.
    static void CheckBuiltScene(GameObject& root, const std::string& file,
                                std::vector<std::string>& faults);
    // Runs every registered check on one built tree (the loader's own refusal of bad content).
    // With `survivable` given, the faults of survivable checks go there instead of `faults`.
    static void CheckObject(GameObject& root, const std::string& file,
                            std::vector<std::string>& faults,
                            std::vector<std::string>* survivable = nullptr);

    struct Report {
        std::vector<std::string> faults;    // content the game refuses
        std::vector<std::string> warnings;  // content that loads but should change
    };
    static Report Run(const std::filesystem::path& contentDir);
};

}  // namespace engine

#define MAKIRUN_LINT_CHECK(fn)                                                      \
    [[maybe_unused]] static const bool MAKIRUN_CONCAT(makirun_lint_, __COUNTER__) = \
        (::engine::ContentLint::AddCheck(fn), true);

#define MAKIRUN_LINT_CHECK_ON_BUILD(fn)                                             \
    [[maybe_unused]] static const bool MAKIRUN_CONCAT(makirun_lint_, __COUNTER__) = \
        (::engine::ContentLint::AddBuildCheck(fn), true);

#define MAKIRUN_LINT_CHECK_SURVIVABLE(fn)                                           \
    [[maybe_unused]] static const bool MAKIRUN_CONCAT(makirun_lint_, __COUNTER__) = \
        (::engine::ContentLint::AddSurvivableCheck(fn), true);
