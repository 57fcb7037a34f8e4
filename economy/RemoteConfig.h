// RemoteConfig: the two upgrade cost tables, with built-in defaults replaced from the
// publisher's remote settings once, in the loading scene.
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
    // "200,300,..." as integers; false (and `out` untouched) when a part is not an integer.
    static bool ParseTable(const std::string& text, std::vector<int32_t>& out);
    static std::vector<int32_t> DefaultTable();
    static constexpr const char* kDefaultText = "200,300,400,500,600,700,800,900,1000,0";
};

}  // namespace Zanfor
