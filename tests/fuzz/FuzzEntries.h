// The entry points the fuzz targets drive, one per reader of outside input. The libFuzzer
// programs (built with clang, tools/fuzz) and the ordinary unit tests (which replay the seed and
// regression corpora) call the same functions, so an input that once crashed a reader is caught
// again by ./test without clang.
//
// Each entry swallows exactly the errors its reader is meant to report (a damaged save, a
// content fault, a script error) and lets anything else through: an escaped exception, a crash
// or a hang is a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace makirun::fuzz {

struct Target {
    const char* name;  // also the corpus folder: tests/fuzz/corpus/<name>, regression/<name>
    void (*run)(const uint8_t* data, size_t size);
};

// save, content, script, prefs, remote, costs (the remote upgrade cost tables), save-json
// (makirun-save write's JSON), game-save (a save played through every purchase) and level (a
// level file played by the runner), the last two in the real game scene (FuzzGame.h)
std::span<const Target> Targets();
const Target* FindTarget(std::string_view name);

// Loads the shipped content once, for the content target's prefabs to place; call again after
// an engine reset.
void PrepareContent();

}  // namespace makirun::fuzz
