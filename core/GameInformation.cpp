/*
 * Answers state queries by asking the live game manager at each call; no copy of the state is
 * kept.
 */
#include "core/GameInformation.h"

#include "core/GameManager.h"

namespace Zanfor {

GameState GameInformation::GetGameState() {
    return GameManager::Instance().currentGameState;
}
bool GameInformation::IsPlayState() {
    return GetGameState() == GameState::PLAY;
}
bool GameInformation::IsNotPlayState() {
    return GetGameState() != GameState::PLAY;
}

}  // namespace Zanfor
