// Tundrel: the publisher SDK's level events, as a local stand-in that writes them to
// analytics.jsonl (AnalyticsLog) with the level number as parameter "level" next to the
// caller's parameters.
#pragma once

#include "engine/sdk/AnalyticsLog.h"

namespace TundrelSDK {

class Tundrel {
public:
    static void LevelStarted(int level, const engine::AnalyticsParameters& parameters = {});
    static void LevelCompleted(int level, const engine::AnalyticsParameters& parameters = {});
    static void LevelFailed(int level, const engine::AnalyticsParameters& parameters = {});
};

}  // namespace TundrelSDK
