/*
 * Sets a level still in play apart from one lost or won.
 */
#pragma once

#include <cstdint>

#include "engine/content/EnumNames.h"

namespace Zanfor {

enum class LevelEndStatus : int32_t { NotEnded = 0, Fail = 1, Complete = 2 };

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::LevelEndStatus, NotEnded, Fail, Complete)
