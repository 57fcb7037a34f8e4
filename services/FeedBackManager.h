// FeedBackManager: one haptic pattern per request, while vibration is on.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Singleton.h"
#include "services/AudioItemType.h"

namespace Zanfor {

class FeedBackManager : public Singleton<FeedBackManager> {
public:
    void FeedHaptic(HapticType feedbackType);
    static void Describe(platform::TypeBuilder<FeedBackManager>&) {}
};

}  // namespace Zanfor
