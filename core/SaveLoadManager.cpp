/*
 * Carries progress between the live managers and the save file. Save gathers a record, encodes it
 * with SerializeSave and writes it; Load reads the file, decodes it with ParseSave, checks the
 * ranges and hands every failure except an absent file to SetAside. Both share the cached path and
 * the flag that turns writing off, which last until Reset. Saving reads the game and level
 * managers, so both have to be live by then.
 */
#include "core/SaveLoadManager.h"

#include <filesystem>
#include <stdexcept>

#include "core/GameHooks.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/PlayerStats.h"
#include "engine/app/Debug.h"
#include "engine/app/Version.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/nrbf/NrbfError.h"
#include "engine/time/Engine.h"

namespace Zanfor {

namespace {
std::optional<std::string> g_path;
// Set when a save that could not be read could not be moved aside either: the game then never
// writes over it, and the player plays on without saving.
bool g_keepUnreadable = false;
// A later successful write does not clear this, so at most one failed write is reported between
// resets.
bool g_writeFaultReported = false;

// An empty result from Quarantine means the move failed. After a successful move the path is free
// again and saving goes on as usual; otherwise the flag set here makes Save return before it
// touches the file.
void SetAside(const std::string& path, const std::string& reason) {
    const std::string moved = engine::Quarantine(path);
    if (!moved.empty()) {
        engine::Debug::Alert(
            fmt::format("save: {} cannot be read ({}); moved aside to {}; starting as a new player",
                        path, reason, moved));
        return;
    }
    g_keepUnreadable = true;
    engine::Debug::Alert(
        fmt::format("save: {} cannot be read ({}) and cannot be moved aside; it is left as it is "
                    "and this session's progress will not be saved",
                    path, reason));
}

[[maybe_unused]] const bool g_saveResetHooked =
    (engine::Engine::AddResetHook(&SaveLoadManager::Reset), true);
}  // namespace

const std::string& SaveLoadManager::SavePath() {
    if (!g_path) g_path = engine::DataFolder::Path().string() + "/save.dat";
    return *g_path;
}

void SaveLoadManager::Reset() {
    g_path.reset();
    g_keepUnreadable = false;
    g_writeFaultReported = false;
}

// The limits themselves are accepted. Zero passes for the start size and SushiValue, which
// BuildRecord writes as 0 when there is no progress record, but a level has to be at least 1.
void SaveLoadManager::CheckStoredValues(const Zanfor::Save& s) {
    // Written so that NaN fails too.
    if (!(s.PlayerStartSize >= 0.0f && s.PlayerStartSize <= kMaxPlayerStartSize))
        throw std::runtime_error(
            fmt::format("member PlayerStartSize: {} is not a start size from 0 to {}",
                        s.PlayerStartSize, kMaxPlayerStartSize));
    if (s.SushiValue < 0 || s.SushiValue > kMaxSushiValue)
        throw std::runtime_error(
            fmt::format("member SushiValue: {} is not a multiplier from 0 to {}", s.SushiValue,
                        kMaxSushiValue));
    if (s.LevelId < 1 || s.LevelId > kMaxLevelId)
        throw std::runtime_error(
            fmt::format("member LevelId: {} is not a level from 1 to {}", s.LevelId, kMaxLevelId));
}

bool SaveLoadManager::Exists() {
    // Anything at the path counts, even what cannot be looked at: only an absent file is no save.
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link counts as a save. When
    // access is denied the status is not "not_found", so that counts as well.
    const auto status = std::filesystem::symlink_status(SavePath(), ec);
    return status.type() != std::filesystem::file_type::not_found;
}

// The unlocks and the balance are filled in by hooks, the level comes from the level manager and
// the settings from the game manager. Only the tutorial mode, start size and SushiValue are read
// from the progress record. The version is the running application's, whatever version the loaded
// record carried.
Zanfor::Save SaveLoadManager::BuildRecord() {
    Zanfor::Save s;
    GameManager& gm = GameManager::Instance();
    GameHooks::SaveUnlocks()(s);
    s.LevelId = LevelManager::Instance().LevelIndex;
    GameHooks::SaveBalance()(s);
    s.AudioMode = gm.AudioMode;
    s.VibrationMode = gm.VibrationMode;
    s.TutorialMode = gm.Stats ? gm.Stats->TutorialMode : 0;
    s.PlayerStartSize = gm.Stats ? gm.Stats->PlayerStartSize : 0.0f;
    s.SushiValue = gm.Stats ? gm.Stats->SushiValue : 0;
    s.Version = std::string(engine::kVersion);
    return s;
}

void SaveLoadManager::Save() {
    // A second copy on this data folder leaves the save to the copy that owns it.
    if (g_keepUnreadable || !engine::DataFolderLock::WritesAllowed()) return;
    const std::vector<uint8_t> bytes = SerializeSave(BuildRecord());
    std::string why;
    if (engine::WriteFileAtomic(SavePath(), bytes.data(), bytes.size(), &why)) return;
    // Levels save many times a second: one word is enough, and the game plays on.
    if (g_writeFaultReported) return;
    g_writeFaultReported = true;
    engine::Debug::Alert(fmt::format(
        "save: progress cannot be saved to {} ({}); playing on without saving", SavePath(), why));
}

std::optional<Zanfor::Save> SaveLoadManager::Load() {
    std::string bytes, reason;
    switch (engine::ReadRegularFile(SavePath(), bytes, reason)) {
        // An absent file is the normal first start: no alert, and nothing to move aside.
        case engine::FileRead::Missing:
            engine::Debug::Log("Save does not exists.");
            return std::nullopt;
        case engine::FileRead::Failed:
            SetAside(SavePath(), reason);
            return std::nullopt;
        case engine::FileRead::Ok:
            break;
    }
    // Decoding errors and out-of-range values end in the same handler, so a well-formed file with
    // an impossible value is moved aside just like a broken one.
    try {
        Zanfor::Save s = ParseSave(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        CheckStoredValues(s);
        return s;
    } catch (const std::exception& e) {
        SetAside(SavePath(), e.what());
        return std::nullopt;
    }
}

void SaveLoadManager::DeleteSave() {
    // The preferences are wiped even when there is no save file, which is why this comes before
    // the check.
    engine::PlayerPrefs::DeleteAll();
    if (!Exists()) {
        engine::Debug::Log("There is no save data!");
        return;
    }
    std::error_code ec;
    std::filesystem::remove(SavePath(), ec);
    engine::Debug::Log("Save deleted!");
}

}  // namespace Zanfor
