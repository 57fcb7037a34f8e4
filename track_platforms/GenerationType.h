// GenerationType: where the scenery generator puts scenery beside a straight platform: a grid
// on one side (`Area`) or two rows along both edges (`Surrounding`).
#pragma once

#include "engine/content/EnumNames.h"

namespace Zanfor::PlatformSystem {

enum class GenerationType { Area = 0, Surrounding = 1 };

}  // namespace Zanfor::PlatformSystem

MAKIRUN_ENUM(Zanfor::PlatformSystem::GenerationType, Area, Surrounding)
