/*
 * Fills the two upgrade cost tables from comma-separated text in the remote config. Both start as
 * DefaultTable. Initialize, run by the RemoteSettings hook, passes each text to ParseTable, which
 * replaces a table only if the text is accepted; otherwise a warning is logged and the old costs
 * stay. The reset hook restores the defaults.
 */
#include "economy/RemoteConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "core/GameHooks.h"
#include "engine/app/Debug.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/TypeRegistry.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/storage/JsonText.h"
#include "engine/time/Engine.h"

namespace Zanfor {

std::vector<int32_t> RemoteConfig::DefaultTable() {
    return {200, 300, 400, 500, 600, 700, 800, 900, 1000, 0};
}

std::vector<int32_t> RemoteConfig::SushiUpgradeRequirements = RemoteConfig::DefaultTable();
std::vector<int32_t> RemoteConfig::IncomeUpgradeRequirements = RemoteConfig::DefaultTable();

// Collects into a separate list and assigns out only at the end, so a failure leaves the caller's
// table untouched. Empty text fails, and so does a trailing comma, since each yields an empty
// part.
bool RemoteConfig::ParseTable(const std::string& text, std::vector<int32_t>& out, std::string* why,
                              size_t* left) {
    std::vector<int32_t> parsed;
    size_t start = 0;
    if (left) *left = 0;
    for (;;) {
        if (parsed.size() == kMaxTableLength) {
            // Another entry is waiting here, so the number left out is the remaining commas plus
            // one: "5,6,7" has two commas and counts as 3. These entries are not parsed, so a bad
            // one among them doesn't reject the table.
            if (left)
                *left = 1 + static_cast<size_t>(std::count(text.begin() + start, text.end(), ','));
            break;
        }
        const size_t comma = text.find(',', start);
        std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Surrounding blanks are forgiven, as an integer parser of the usual kind forgives them.
        const auto b = part.find_first_not_of(" \t");
        const auto e = part.find_last_not_of(" \t");
        part = b == std::string::npos ? std::string() : part.substr(b, e - b + 1);
        int32_t v = 0;
        const char* first = part.data();
        // std::from_chars accepts a minus sign but no plus sign, so a leading '+' is stepped over.
        if (!part.empty() && part[0] == '+') ++first;
        auto [p, ec] = std::from_chars(first, part.data() + part.size(), v);
        // ec catches text with no number and values too large for int32_t; comparing p with the
        // end catches leftovers, as in "12x".
        if (part.empty() || ec != std::errc() || p != part.data() + part.size()) {
            if (why) *why = fmt::format("\"{}\" is not an integer", engine::ShortText(part));
            return false;
        }
        if (v < -1) {
            if (why)
                *why = fmt::format("{} is not a cost (a price, 0 for the end, -1 for free)", v);
            return false;
        }
        parsed.push_back(v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    out = std::move(parsed);
    return true;
}

void RemoteConfig::Initialize() {
    auto& remote = TundrelSDK::RemoteConfig::GetInstance();
    for (auto [key, table] : {std::pair{"_SushiCosts", &SushiUpgradeRequirements},
                              std::pair{"_IncomeCosts", &IncomeUpgradeRequirements}}) {
        const std::string text = remote.Get(key, kDefaultText);
        std::string why;
        size_t left = 0;
        if (!ParseTable(text, *table, &why, &left))
            engine::Debug::LogWarning(
                fmt::format("remote config: {} = \"{}\" is not a list of costs ({}); keeping the "
                            "built-in costs",
                            key, engine::ShortText(text), why));
        else if (left > 0)
            engine::Debug::LogWarning(
                fmt::format("remote config: {} holds {} steps; a table holds at most {}, so "
                            "the last {} are left out",
                            key, kMaxTableLength + left, kMaxTableLength, left));
    }
}

}  // namespace Zanfor

MAKIRUN_STATIC_FIELD("RemoteConfig.SushiUpgradeRequirements",
                     Zanfor::RemoteConfig::SushiUpgradeRequirements)
MAKIRUN_STATIC_FIELD("RemoteConfig.IncomeUpgradeRequirements",
                     Zanfor::RemoteConfig::IncomeUpgradeRequirements)
MAKIRUN_GAME_HOOK(RemoteSettings, &Zanfor::RemoteConfig::Initialize)
[[maybe_unused]] static const bool g_remoteConfigReset =
    (engine::Engine::AddResetHook(+[] {
         // Needed because Initialize keeps whatever table it finds when the text is rejected.
         Zanfor::RemoteConfig::SushiUpgradeRequirements = Zanfor::RemoteConfig::DefaultTable();
         Zanfor::RemoteConfig::IncomeUpgradeRequirements = Zanfor::RemoteConfig::DefaultTable();
     }),
     true);
