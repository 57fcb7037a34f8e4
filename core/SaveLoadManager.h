// SaveLoadManager: the save file "save.dat" in the data folder.
//
// Save() assembles a fresh record from the live managers (not from the progress record, whose
// level, balance and settings are only read at start-up) and replaces the file atomically, so a
// process killed mid-write leaves the previous save whole. A file that exists but cannot be read
// is moved aside as save.dat.corrupt-<UTC time> with a log line, and the player starts fresh:
// nothing is deleted. A record holding a value no play can reach (the bounds are in PlayerStats)
// counts as unreadable: such a value only comes from a damaged or edited file.
#pragma once

#include <optional>
#include <string>

#include "core/SaveRecord.h"

namespace Zanfor {

class SaveLoadManager {
public:
    static const std::string& SavePath();
    static bool Exists();
    static void Save();
    // Empty when there is no file, or when it was damaged and has been moved aside.
    static std::optional<Zanfor::Save> Load();
    static void DeleteSave();
    // Builds the record Save() would write.
    static Zanfor::Save BuildRecord();
    // Throws std::runtime_error naming the first member beyond what play can reach.
    static void CheckStoredValues(const Zanfor::Save& s);
    // Forgets the cached path (tests switch data folders).
    static void Reset();
};

}  // namespace Zanfor
