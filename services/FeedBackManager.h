// FeedBackManager: one haptic pattern per request, while vibration is on.
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Singleton.h"
#include "services/AudioItemType.h"

namespace Zanfor {

class FeedBackManager : public Singleton<FeedBackManager> {
public:
    void FeedHaptic(HapticType feedbackType);
    static void Describe(engine::TypeBuilder<FeedBackManager>&) {}
};

}  // namespace Zanfor
