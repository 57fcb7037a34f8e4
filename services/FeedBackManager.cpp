/*
 * Passes a haptic pattern to the platform only while VibrationMode is exactly 1; with any other
 * value the request is dropped.
 */
#include "services/FeedBackManager.h"

#include "core/GameManager.h"
#include "platform/haptics/Haptics.h"

MAKIRUN_COMPONENT(Zanfor::FeedBackManager, "FeedBackManager")

namespace Zanfor {

void FeedBackManager::FeedHaptic(HapticType feedbackType) {
    if (GameManager::Instance().VibrationMode != 1) return;
    platform::Haptics::Play(static_cast<int>(feedbackType));
}

}  // namespace Zanfor
