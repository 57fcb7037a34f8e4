/*
 * Numbers the sound effects and the haptic patterns. AudioManager uses the first as keys to its
 * clips, while FeedBackManager passes the second on as a plain integer.
 */
#pragma once

#include <cstdint>

#include "engine/content/EnumNames.h"

namespace Zanfor {

enum class AudioItemType : int32_t {
    SushiCollect = 0,
    Sauce = 1,
    Caviar = 2,
    Shaker = 3,
    KnifeCut = 4,
    LevelEnd = 5,
    HighScore = 6,
    ButtonEnter = 7,
    SushiLost = 8,
    Door = 9,
    Wasabi = 10,
    VerticalBoxes = 11,
    Cash = 12
};

enum class HapticType : int32_t {
    SelectionChange = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
    // Not filtered out by FeedHaptic: it reaches the haptics engine as 7, like the other values.
    None = 7
};

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::AudioItemType, SushiCollect, Sauce, Caviar, Shaker, KnifeCut, LevelEnd,
             HighScore, ButtonEnter, SushiLost, Door, Wasabi, VerticalBoxes, Cash)
MAKIRUN_ENUM(Zanfor::HapticType, SelectionChange, ImpactLight, ImpactMedium, ImpactHeavy, Success,
             Warning, Failure, None)
