// SushiSets: the five sushi sets a player can choose between; a set's number indexes the
// long-roll models, the piece's set objects and their sauced materials.
#pragma once

#include <cstdint>

#include "engine/content/EnumNames.h"

namespace Zanfor {

enum class SushiSets : int32_t { set01 = 0, set02 = 1, set03 = 2, set04 = 3, set05 = 4 };

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::SushiSets, set01, set02, set03, set04, set05)
