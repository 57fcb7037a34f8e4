/*
 * Passes a haptic request to the engine as its enum number, but only while the vibration mode is
 * exactly 1.
 */
#include "services/FeedBackManager.h"

#include "core/GameManager.h"
#include "engine/haptics/Haptics.h"

MAKIRUN_COMPONENT(Zanfor::FeedBackManager, "FeedBackManager")

namespace Zanfor {

void FeedBackManager::FeedHaptic(HapticType feedbackType) {
    if (GameManager::Instance().VibrationMode != 1) return;
    engine::Haptics::Play(static_cast<int>(feedbackType));
}

}  // namespace Zanfor
