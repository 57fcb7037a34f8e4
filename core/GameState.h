// The game's states; every change goes through GameManager::ChangeState.
#pragma once

#include <cstdint>

#include "engine/content/EnumNames.h"

namespace Zanfor {

enum class GameState : int32_t {
    START = 0,
    MAIN_MENU = 1,
    PLAY = 2,
    PAUSE = 3,
    END_GAME_FAIL = 4,
    END_GAME_COMPLETE = 5
};

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::GameState, START, MAIN_MENU, PLAY, PAUSE, END_GAME_FAIL, END_GAME_COMPLETE)
