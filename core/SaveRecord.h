// Save: the record stored in "save.dat", and its codec.
//
// What it must do: write the player's progress as the remoting-binary stream BinaryFormatter
// writes for our `Save` class (so files stay exchangeable with tools built on it), and read that
// stream back from any writer that keeps to the format: members are taken by name in any order,
// members we do not know are skipped, and members a file lacks (an older game wrote fewer) read
// as zero or null, which the version migration relies on.
//
// What it assumes: the root object is of class "Zanfor.Save"; anything else is not a save.
//
// How it works: SerializeSave lays the records out by hand on NrbfWriter exactly as
// BinaryFormatter does (root id 1, library id 2, then ids in order of first reference, arrays after
// the class record). ParseSave runs the general NrbfReader and picks the members out of the
// resulting graph, checking each one's type.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zanfor {

// The save's arrays are nullable, shared references, as the game's own arrays are: a null array
// stays null through a save and a load, and two members naming one array are written as one
// array and read back as one.
using SaveArray = std::shared_ptr<std::vector<int32_t>>;

struct Save {
    std::optional<std::string> Version;  // UTF-8; absent is written as null
    int32_t LevelId = 0;
    int32_t Balance = 0;
    int32_t AudioMode = 0;
    int32_t VibrationMode = 0;
    int32_t TutorialMode = 0;
    SaveArray unlockedTables;
    float PlayerStartSize = 0.0f;
    int32_t SushiValue = 0;
    SaveArray unlockedHands;
    SaveArray unlockedSushies;
    SaveArray unlockedBoards;
};

inline constexpr std::string_view kSaveClassName = "Zanfor.Save";
// Written into the library record; readers do not depend on it.
inline constexpr std::string_view kSaveLibraryName =
    "MakiRun, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<uint8_t> SerializeSave(const Save& save);

// Throws engine::nrbf::NrbfError for a damaged stream, a root of another class, or a known
// member of the wrong type.
Save ParseSave(std::span<const uint8_t> bytes);

}  // namespace Zanfor
