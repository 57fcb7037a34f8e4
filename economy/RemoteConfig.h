// RemoteConfig: the two upgrade cost tables, with built-in defaults replaced from the
// publisher's remote settings once, in the loading scene.
//
// An entry is a price, 0 for the end of the table ("Max.") or -1 for a step that costs nothing.
// A remote text that is not such a list (a part that is no integer, or a cost below -1, which
// would pay the player for buying) leaves that table at its built-in costs, with one warning
// naming the key and quoting the text shortened. A table holds at most kMaxTableLength steps,
// twice the built-in ten: the parts past them are not read, and a warning says how many were
// left. A longer table would take the upgrades beyond anything the game was balanced for, and
// the save's bounds (PlayerStats) are set by this length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PlayerStats.h"

namespace Zanfor {

class RemoteConfig {
public:
    static std::vector<int32_t> SushiUpgradeRequirements;
    static std::vector<int32_t> IncomeUpgradeRequirements;

    static constexpr size_t kMaxTableLength = 20;

    static void Initialize();
    // "200,300,..." as integers; false (and `out` untouched) when a part is not an integer or
    // is below -1, with `why` (when given) saying which part and what is wrong with it. Only
    // the first kMaxTableLength parts are read; `left` (when given) counts the parts after them.
    static bool ParseTable(const std::string& text, std::vector<int32_t>& out,
                           std::string* why = nullptr, size_t* left = nullptr);
    static std::vector<int32_t> DefaultTable();
    static constexpr const char* kDefaultText = "200,300,400,500,600,700,800,900,1000,0";
};

// Every step a table allows (and, past its end, none more) must give a record the next start
// loads.
static_assert(1 + static_cast<int32_t>(RemoteConfig::kMaxTableLength) <= kMaxSushiValue);
static_assert(1.0f + 0.25f * RemoteConfig::kMaxTableLength <= kMaxPlayerStartSize);

}  // namespace Zanfor
