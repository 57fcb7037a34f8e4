#include "core/SaveLoadManager.h"

#include <filesystem>

#include "core/GameHooks.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/app/Debug.h"
#include "platform/app/Version.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/nrbf/NrbfError.h"
#include "platform/time/Engine.h"

namespace Zanfor {

namespace {
std::optional<std::string> g_path;
[[maybe_unused]] const bool g_saveResetHooked =
    (platform::Engine::AddResetHook(&SaveLoadManager::Reset), true);
}  // namespace

const std::string& SaveLoadManager::SavePath() {
    if (!g_path) g_path = platform::DataFolder::Path().string() + "/save.dat";
    return *g_path;
}

void SaveLoadManager::Reset() {
    g_path.reset();
}

bool SaveLoadManager::Exists() {
    return std::filesystem::exists(SavePath());
}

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
    s.Version = std::string(platform::kVersion);
    return s;
}

void SaveLoadManager::Save() {
    const std::vector<uint8_t> bytes = SerializeSave(BuildRecord());
    if (!platform::WriteFileAtomic(SavePath(), bytes.data(), bytes.size()))
        platform::Debug::LogError(
            "save: the save file could not be written; the previous save is kept");
}

std::optional<Zanfor::Save> SaveLoadManager::Load() {
    std::string bytes;
    if (!Exists() || !platform::ReadFile(SavePath(), bytes)) {
        platform::Debug::Log("Save does not exists.");
        return std::nullopt;
    }
    try {
        return ParseSave(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    } catch (const std::exception& e) {
        const std::string moved = platform::Quarantine(SavePath());
        platform::Debug::LogWarning(
            fmt::format("save: {} cannot be read ({}); moved aside to {}; starting as a new player",
                        SavePath(), e.what(), moved.empty() ? "(could not move it)" : moved));
        return std::nullopt;
    }
}

void SaveLoadManager::DeleteSave() {
    platform::PlayerPrefs::DeleteAll();
    if (!Exists()) {
        platform::Debug::Log("There is no save data!");
        return;
    }
    std::error_code ec;
    std::filesystem::remove(SavePath(), ec);
    platform::Debug::Log("Save deleted!");
}

}  // namespace Zanfor
