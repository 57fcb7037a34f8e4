/*
 * Keeps the preferences in one map in memory, loaded by the first access through Prefs and written
 * back whole by Write after a change. Reads and changes both go through Prefs, so the file is read
 * once until Reset drops the map. A file that cannot be read or fails the checks leaves an empty
 * map and goes to Quarantine.
 */
#include "engine/storage/PlayerPrefs.h"

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/app/Debug.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/JsonText.h"

namespace engine {

namespace {

std::optional<std::map<std::string, int32_t, std::less<>>> g_prefs;

std::filesystem::path PrefsPath() {
    return DataFolder::File("prefs.json");
}

std::map<std::string, int32_t, std::less<>>& Prefs() {
    if (g_prefs) return *g_prefs;
    // Set before the read, so a missing or damaged file leaves an empty map that counts as loaded
    // and is not read again.
    g_prefs.emplace();
    const auto path = PrefsPath();
    std::string text, problem;
    const FileRead read = ReadRegularFile(path, text, problem);
    if (read == FileRead::Missing) return *g_prefs;
    if (read == FileRead::Ok) {
        try {
            const auto j = ParseJsonText<nlohmann::json>(text);
            if (!j.is_object()) throw std::runtime_error("not a JSON object");
            for (auto it = j.begin(); it != j.end(); ++it) {
                // One bad entry rejects the whole file: 1.0 and true are not integers to the
                // library, and the catch below also clears the entries already taken.
                if (!it->is_number_integer())
                    throw std::runtime_error("\"" + ShortText(it.key()) + "\" is not an integer");
                // An unsigned value past the signed range would read back negative.
                if (it->is_number_unsigned() && it->get<unsigned long long>() > INT32_MAX)
                    throw std::runtime_error("\"" + ShortText(it.key()) + "\" is out of range");
                const long long v = it->get<long long>();
                if (v < INT32_MIN || v > INT32_MAX)
                    throw std::runtime_error("\"" + ShortText(it.key()) + "\" is out of range");
                (*g_prefs)[it.key()] = static_cast<int32_t>(v);
            }
        } catch (const std::exception& e) {
            problem = e.what();
            g_prefs->clear();
        }
    }
    if (!problem.empty()) {
        const std::string moved = Quarantine(path.string());
        Debug::LogWarning(
            fmt::format("prefs: {} is damaged ({}); moved aside to {}; using defaults",
                        path.string(), problem, moved.empty() ? "(could not move)" : moved));
    }
    return *g_prefs;
}

// Needs g_prefs to be set, so callers go through Prefs() first. When another copy holds the
// folder, the change stays in memory only.
void Write() {
    if (!DataFolderLock::WritesAllowed()) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : *g_prefs) j[k] = v;
    WriteFileAtomic(PrefsPath(), j.dump(2) + "\n");
}

}  // namespace

std::string UtcStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

std::string Quarantine(const std::string& path) {
    std::string target = path + ".corrupt-" + UtcStamp();
    // Two damaged files in one second must not overwrite each other.
    for (int i = 2; std::filesystem::exists(target); ++i)
        target = path + ".corrupt-" + UtcStamp() + "-" + std::to_string(i);
    std::error_code ec;
    // The error_code form reports a failed rename through `ec` instead of throwing.
    std::filesystem::rename(path, target, ec);
    return ec ? std::string() : target;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    auto& p = Prefs();
    auto it = p.find(key);
    return it == p.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    auto& p = Prefs();
    auto it = p.find(key);
    // Setting the stored value again costs no disk write. A missing key is stored even when the
    // value is 0, so HasKey then finds it.
    if (it != p.end() && it->second == value) return;
    p[std::string(key)] = value;
    Write();
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Prefs().count(key) > 0;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& p = Prefs();
    auto it = p.find(key);
    if (it == p.end()) return;
    p.erase(it);
    Write();
}

void PlayerPrefs::DeleteAll() {
    Prefs().clear();
    Write();
}

void PlayerPrefs::Reset() {
    g_prefs.reset();
}

// Refers to the live map: later sets show through it, and Reset ends its life.
const std::map<std::string, int32_t, std::less<>>& PlayerPrefs::All() {
    return Prefs();
}

}  // namespace engine
