#pragma once

#include <cstdint>

#include "engine/content/EnumNames.h"

namespace Zanfor::Shop {

// Selects only which icon a price shows; there is one balance, of money.
enum class CurrencyType : int32_t { Money = 0, Gold = 1, Diamond = 2 };

}  // namespace Zanfor::Shop

MAKIRUN_ENUM(Zanfor::Shop::CurrencyType, Money, Gold, Diamond)
