#include "tests/fuzz/FuzzEntries.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/SaveJson.h"
#include "app/Script.h"
#include "core/SaveLoadManager.h"
#include "core/SaveRecord.h"
#include "economy/RemoteConfig.h"
#include "engine/app/Debug.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/nrbf/NrbfError.h"
#include "tests/fuzz/FuzzGame.h"

namespace makirun::fuzz {

namespace {

namespace fs = std::filesystem;

std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of the process's own for the readers that take a file.
const fs::path& Scratch() {
    // The process id in the name lets several runs share the temp directory without deleting each
    // other's files.
    static const fs::path dir =
        fs::temp_directory_path() / ("makirun-fuzz-" + std::to_string(::getpid()));
    return dir;
}

void FreshScratch() {
    std::error_code ec;
    fs::remove_all(Scratch(), ec);
    fs::create_directories(Scratch());
}

void WriteScratch(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

void FuzzSave(const uint8_t* data, size_t size) {
    Zanfor::Save save;
    try {
        save = Zanfor::ParseSave({data, size});
    } catch (const engine::nrbf::NrbfError&) {
        return;
    }
    // What was read writes back as a record that reads back the same.
    const std::vector<uint8_t> once = Zanfor::SerializeSave(save);
    const std::vector<uint8_t> twice = Zanfor::SerializeSave(Zanfor::ParseSave(once));
    if (once != twice) std::abort();
}

void FuzzContent(const uint8_t* data, size_t size) {
    if (!engine::AssetDatabase::Instance().Find<engine::Prefab>("LoopLevel01")) PrepareContent();
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = "Fuzzed";
    prefab->file = "prefabs/Fuzzed.json";
    try {
        prefab->root = engine::ParseJsonText<engine::Json>(Text(data, size), true);
    } catch (const engine::JsonTextError&) {
        return;
    }
    if (!prefab->root.is_object()) return;
    if (!prefab->root.contains("name") && !prefab->root.contains("prefab"))
        prefab->root["name"] = prefab->name;
    try {
        engine::GameObject& made = engine::Instantiate(*prefab);
        engine::Scene::Current().DestroyImmediate(&made);
    } catch (const engine::ContentError&) {
    }
}

void FuzzScript(const uint8_t* data, size_t size) {
    Script script;
    try {
        script = Script::Parse(Text(data, size), "fuzzed.json", ".");
    } catch (const ScriptError&) {
        return;
    }
    // Expansion runs outside the try: a script the parser accepted must also expand without an
    // error.
    for (const ScriptStep& step : script.steps) {
        // Long waits are counted, not laid out: their bound is the parser's to keep.
        if (step.kind == ScriptStep::Kind::Wait || step.kind == ScriptStep::Kind::Frames) continue;
        (void)script.Expand(step);
    }
}

void FuzzPrefs(const uint8_t* data, size_t size) {
    FreshScratch();
    engine::DataFolder::SetOverride(Scratch());
    WriteScratch(Scratch() / "prefs.json", Text(data, size));
    engine::PlayerPrefs::Reset();
    for (const auto& [key, value] : engine::PlayerPrefs::All()) (void)key, (void)value;
    (void)engine::PlayerPrefs::GetInt("Sound", 1);
    engine::PlayerPrefs::Reset();
    engine::DataFolder::SetOverride({});
}

void FuzzRemote(const uint8_t* data, size_t size) {
    FreshScratch();
    const fs::path file = Scratch() / "remote-config.json";
    WriteScratch(file, Text(data, size));
    TundrelSDK::RemoteConfig::SetSourceFile(file);
    auto& config = TundrelSDK::RemoteConfig::GetInstance();
    // Every key the file names, as both kinds the game asks for (a few, to keep inputs quick).
    std::vector<std::string> keys = {"_SushiCosts", "_IgnoredInterstitial"};
    try {
        const auto j = engine::ParseJsonText<nlohmann::ordered_json>(Text(data, size));
        if (j.is_object())
            for (auto it = j.begin(); it != j.end() && keys.size() < 16; ++it)
                keys.push_back(it.key());
    } catch (const engine::JsonTextError&) {
    }
    for (const std::string& key : keys) {
        (void)config.GetInt(key, 80);
        (void)config.Get(key, "d");
    }
    TundrelSDK::RemoteConfig::SetSourceFile({});
}

// A message that quotes outside input quotes it shortened: no line may grow with the input.
class LogLineBound {
public:
    LogLineBound() {
        token_ = engine::Debug::logMessageReceived().Add(
            [](const std::string& message, const std::string&, engine::LogType) {
                if (message.size() > kMaxLine) std::abort();
            });
    }
    ~LogLineBound() { engine::Debug::logMessageReceived().Remove(token_); }

private:
    static constexpr size_t kMaxLine = 400;
    uint64_t token_ = 0;
};

// The remote cost tables: the parser on the text as it is, then the whole path from the remote
// settings file, as the loading scene takes it.
void FuzzCosts(const uint8_t* data, size_t size) {
    using Zanfor::RemoteConfig;
    const std::string text(Text(data, size));
    std::vector<int32_t> table = {7};
    std::string why;
    size_t left = 0;
    const bool ok = RemoteConfig::ParseTable(text, table, &why, &left);
    if (ok) {
        if (table.empty() || table.size() > RemoteConfig::kMaxTableLength) std::abort();
        if (left > 0 && table.size() != RemoteConfig::kMaxTableLength) std::abort();
        for (int32_t v : table)
            if (v < -1) std::abort();
    } else if (table != std::vector<int32_t>{7} || why.size() > 200) {
        std::abort();
    }

    FreshScratch();
    const fs::path file = Scratch() / "remote-config.json";
    nlohmann::json settings = {{"_SushiCosts", text}, {"_IncomeCosts", text}};
    WriteScratch(file, settings.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    TundrelSDK::RemoteConfig::SetSourceFile(file);
    {
        const LogLineBound bound;
        RemoteConfig::Initialize();
    }
    for (const auto* t :
         {&RemoteConfig::SushiUpgradeRequirements, &RemoteConfig::IncomeUpgradeRequirements})
        if (t->empty() || t->size() > RemoteConfig::kMaxTableLength) std::abort();
    RemoteConfig::SushiUpgradeRequirements = RemoteConfig::DefaultTable();
    RemoteConfig::IncomeUpgradeRequirements = RemoteConfig::DefaultTable();
    TundrelSDK::RemoteConfig::SetSourceFile({});
}

// makirun-save write's input: JSON text to a record to a file. What it accepts must write a
// file that reads back as the same record, dumps back as the same JSON, and either passes the
// game's checks or is refused by them with a reason.
void FuzzSaveJson(const uint8_t* data, size_t size) {
    nlohmann::ordered_json j;
    try {
        j = engine::ParseJsonText<nlohmann::ordered_json>(Text(data, size));
    } catch (const engine::JsonTextError&) {
        return;
    }
    Zanfor::Save save;
    try {
        save = makirun::JsonToSave(j);
    } catch (const makirun::SaveJsonError& e) {
        if (std::string_view(e.what()).size() > 300) std::abort();
        return;
    }
    const std::vector<uint8_t> bytes = Zanfor::SerializeSave(save);
    const Zanfor::Save back = Zanfor::ParseSave(bytes);
    const nlohmann::ordered_json dumped = makirun::SaveToJson(back);
    if (dumped != makirun::SaveToJson(save)) std::abort();
    if (Zanfor::SerializeSave(makirun::JsonToSave(dumped)) != bytes) std::abort();
    try {
        Zanfor::SaveLoadManager::CheckStoredValues(back);
    } catch (const std::runtime_error& e) {
        if (std::string_view(e.what()).size() > 200) std::abort();
    }
}

constexpr Target kTargets[] = {
    {"save", &FuzzSave},          {"content", &FuzzContent},    {"script", &FuzzScript},
    {"prefs", &FuzzPrefs},        {"remote", &FuzzRemote},      {"costs", &FuzzCosts},
    {"save-json", &FuzzSaveJson}, {"game-save", &FuzzGameSave}, {"level", &FuzzLevel},
};

}  // namespace

std::span<const Target> Targets() {
    return kTargets;
}

const Target* FindTarget(std::string_view name) {
    for (const Target& t : kTargets)
        if (name == t.name) return &t;
    return nullptr;
}

void PrepareContent() {
    engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
}

}  // namespace makirun::fuzz
