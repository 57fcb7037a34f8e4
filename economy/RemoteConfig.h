// RemoteConfig: the two upgrade cost tables, with built-in defaults replaced from the
// publisher's remote settings once, in the loading scene.
//
// An entry is a price, 0 for the end of the table ("Max.") or -1 for a step that costs nothing.
// A remote text that is not such a list (a part that is no integer, or a cost below -1, which
// would pay the player for buying) leaves that table at its built-in costs, with one warning
// naming the key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zanfor {

class RemoteConfig {
public:
    static std::vector<int32_t> SushiUpgradeRequirements;
    static std::vector<int32_t> IncomeUpgradeRequirements;

    static void Initialize();
    // "200,300,..." as integers; false (and `out` untouched) when a part is not an integer or
    // is below -1, with `why` (when given) saying which part and what is wrong with it.
    static bool ParseTable(const std::string& text, std::vector<int32_t>& out,
                           std::string* why = nullptr);
    static std::vector<int32_t> DefaultTable();
    static constexpr const char* kDefaultText = "200,300,400,500,600,700,800,900,1000,0";
};

}  // namespace Zanfor
