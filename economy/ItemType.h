/*
 * Names the kinds of cosmetic item and registers those names for content.
 */
#pragma once

#include <cstdint>

#include "engine/content/EnumNames.h"

namespace Zanfor {

enum class ItemType : int32_t { hand = 0, sushi = 1, board = 2 };

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::ItemType, hand, sushi, board)
