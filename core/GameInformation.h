// GameInformation: state queries for code that only needs to know whether the game is playing.
#pragma once

#include "core/GameState.h"

namespace Zanfor {

class GameInformation {
public:
    static GameState GetGameState();
    static bool IsPlayState();
    static bool IsNotPlayState();
};

}  // namespace Zanfor
