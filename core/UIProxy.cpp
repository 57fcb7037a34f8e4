/*
 * Passes button presses on to the GameManager singleton through static functions that keep no
 * state.
 */
#include "core/UIProxy.h"

#include "core/GameManager.h"
#include "platform/app/Debug.h"

namespace Zanfor {

void UIProxy::OnContinue() {
    GameManager::Instance().OnContinue();
    platform::Debug::Log("On Continue");
}

void UIProxy::OnRetry() {
    GameManager::Instance().OnRetry();
}

}  // namespace Zanfor
