// SushiSets: the sushi sets a player can choose between. A set's number indexes the long-roll
// models and the shop's items, 18 of them. The first five are the enumeration's own values and
// every piece carries their looks as children (its `sushiSets`, with their sauced materials in
// `redSauce`). A set beyond them is chosen by its number alone: its look is a prefab of its own,
// `PieceSetNN` (NN the set's number from 1, two digits), sauced in the material `SaucedSetNN`,
// built into a piece only when that set is the selected one, so a piece never carries more than
// one look it does not show.
#pragma once

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "engine/content/EnumNames.h"

namespace Zanfor {

enum class SushiSets : int32_t { set01 = 0, set02 = 1, set03 = 2, set04 = 3, set05 = 4 };

// Every sushi set the shop offers: the five above and those chosen by number.
inline constexpr int32_t kSushiSetCount = 18;

// The prefab holding the look of sushi set `set` (from 0) on a piece.
inline std::string PieceSetPrefabName(int32_t set) {
    return fmt::format("PieceSet{:02}", set + 1);
}

// The material a piece of sushi set `set` (from 0) wears once sauced.
inline std::string SaucedSetMaterialName(int32_t set) {
    return fmt::format("SaucedSet{:02}", set + 1);
}

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::SushiSets, set01, set02, set03, set04, set05)
