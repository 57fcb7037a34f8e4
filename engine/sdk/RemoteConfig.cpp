/*
 * Serves settings from a JSON object that is loaded lazily into a single shared instance. Get and
 * GetInt both go through Find, which triggers the load, and each then checks the type of what it
 * found. Reset only drops the loaded values, so the next lookup reads the source again.
 */
#include "engine/sdk/RemoteConfig.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/app/Debug.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonText.h"
#include "engine/time/Engine.h"

namespace TundrelSDK {

namespace {

std::filesystem::path g_sourceOverride;

using Json = nlohmann::ordered_json;

// `fallback` is display text only: Get passes its default in quotes, GetInt as decimal digits.
void WrongType(const std::string& key, const Json& v, const char* wanted,
               const std::string& fallback) {
    engine::Debug::LogWarning(fmt::format("remote-config: \"{}\" is {}, not {}; using {}", key,
                                            engine::ShortDump(v), wanted, fallback));
}

}  // namespace

RemoteConfig& RemoteConfig::GetInstance() {
    static RemoteConfig instance;
    static const bool hooked = (engine::Engine::AddResetHook(&RemoteConfig::Reset), true);
    (void)hooked;
    return instance;
}

void RemoteConfig::SetSourceFile(std::filesystem::path path) {
    g_sourceOverride = std::move(path);
    Reset();
}

std::filesystem::path RemoteConfig::SourceFile() {
    return g_sourceOverride.empty() ? engine::DataFolder::File("remote-config.json")
                                    : g_sourceOverride;
}

void RemoteConfig::Reset() {
    RemoteConfig& c = GetInstance();
    c.values_ = Json::object();
    c.loaded_ = false;
}

void RemoteConfig::EnsureLoaded() {
    if (loaded_) return;
    // Set before the read, so a failed load also counts as loaded: its warning appears once, not
    // on every lookup, until Reset.
    loaded_ = true;
    values_ = Json::object();
    const std::filesystem::path file = SourceFile();
    std::string text, reason;
    const engine::FileRead read = engine::ReadRegularFile(file, text, reason);
    if (read != engine::FileRead::Ok) {
        // A missing default file is normal and stays silent. A read that fails for another reason
        // warns for either source.
        if (!g_sourceOverride.empty() || read == engine::FileRead::Failed)
            engine::Debug::LogWarning(fmt::format(
                "remote-config: cannot read {}: {}; every setting takes its default", file.string(),
                read == engine::FileRead::Missing ? "no such file" : reason));
        return;
    }
    try {
        Json parsed = engine::ParseJsonText<Json>(text);
        if (!parsed.is_object()) {
            engine::Debug::LogWarning(
                fmt::format("remote-config: {}: expected an object of settings, found {}; every "
                            "setting takes its default",
                            file.string(), parsed.type_name()));
            return;
        }
        // Reached only with an object; every earlier exit leaves the empty one, so lookups miss
        // and give defaults.
        values_ = std::move(parsed);
    } catch (const engine::JsonTextError& e) {
        engine::Debug::LogWarning(fmt::format(
            "remote-config: {}: {}; every setting takes its default", file.string(), e.what()));
    }
}

// The pointer refers into values_, so it must not be kept across a Reset.
const Json* RemoteConfig::Find(const std::string& key) {
    EnsureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

std::string RemoteConfig::Get(const std::string& key, const std::string& defaultValue) {
    const Json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number_integer()) return v->dump();
    WrongType(key, *v, "a string", fmt::format("\"{}\"", defaultValue));
    return defaultValue;
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue) {
    const Json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_number_integer()) {
        // Large unsigned values are capped at 2^40 before the signed cast. 18446744073709551615
        // would otherwise turn into -1 and pass the range check; capped, it is still above
        // INT32_MAX and ends in the warning.
        const long long x = v->is_number_unsigned()
                                ? static_cast<long long>(std::min<unsigned long long>(
                                      v->get<unsigned long long>(), 1ull << 40))
                                : v->get<long long>();
        if (x >= INT32_MIN && x <= INT32_MAX) return static_cast<int>(x);
    } else if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        int x = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), x);
        // Parsing must consume the whole string: "80s" stops at the "s" and is refused. from_chars
        // takes no leading plus, so "+5" is refused too.
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return x;
    }
    WrongType(key, *v, "a 32-bit integer", std::to_string(defaultValue));
    return defaultValue;
}

}  // namespace TundrelSDK
