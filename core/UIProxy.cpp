/*
 * Forwards the end-of-level buttons to the GameManager singleton; it keeps no state itself.
 */
#include "core/UIProxy.h"

#include "core/GameManager.h"
#include "engine/app/Debug.h"

namespace Zanfor {

void UIProxy::OnContinue() {
    GameManager::Instance().OnContinue();
    engine::Debug::Log("On Continue");
}

void UIProxy::OnRetry() {
    GameManager::Instance().OnRetry();
}

}  // namespace Zanfor
