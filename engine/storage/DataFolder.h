// DataFolder: the persistent data folder (save file, preferences, log, screenshots).
//
// --data-dir wins, then $MAKIRUN_DATA_DIR, then $XDG_DATA_HOME/makirun, then
// ~/.local/share/makirun. The folder is created on first use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolder {
public:
    static std::filesystem::path Path();
    static std::filesystem::path File(const std::string& name) { return Path() / name; }
    // An explicit folder (the --data-dir flag); empty restores the environment's choice.
    static void SetOverride(std::filesystem::path dir);
    static void Reset() { SetOverride({}); }
};

// Writes a whole file so that a crash at any moment leaves either the old or the new contents:
// a temporary file in the same folder, flushed to disk, then renamed over the target.
// Returns false (and logs why) when the file could not be written; the old file stays.
// `why`, when given, receives the reason in plain words.
bool WriteFileAtomic(const std::filesystem::path& path, const void* data, size_t size,
                     std::string* why = nullptr);
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& text);
// Whole-file read of a regular file (see ReadRegularFile); false when missing or unreadable.
bool ReadFile(const std::filesystem::path& path, std::string& out);

// Keeps a file that only grows (a log) to two generations of at most `maxBytes` each: when
// appending `bytes` would take `path` past `maxBytes`, it becomes `path`.1, replacing the older
// generation there, and the append starts `path` afresh. `size` is what the caller knows `path`
// to hold (the file is asked when it is not given). True when the file was moved; a file that
// cannot be moved is left to grow.
bool RotateForAppend(const std::filesystem::path& path, std::uintmax_t bytes,
                     std::uintmax_t maxBytes, std::optional<std::uintmax_t> size = {});

}  // namespace engine
