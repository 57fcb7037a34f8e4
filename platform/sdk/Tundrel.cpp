/*
 * Logs level events under one SDK name, each through a helper that adds the level number to the
 * parameters.
 */
#include "platform/sdk/Tundrel.h"

namespace TundrelSDK {

namespace {
void LevelEvent(const char* event, int level, const platform::AnalyticsParameters& parameters) {
    platform::AnalyticsParameters p = parameters;
    // Written into a copy after the caller's entries, so a "level" the caller passed is replaced
    // by the argument.
    p["level"] = level;
    platform::AnalyticsLog::Append("Tundrel", event, p);
}
}  // namespace

void Tundrel::LevelStarted(int level, const platform::AnalyticsParameters& parameters) {
    LevelEvent("LevelStarted", level, parameters);
}

void Tundrel::LevelCompleted(int level, const platform::AnalyticsParameters& parameters) {
    LevelEvent("LevelCompleted", level, parameters);
}

void Tundrel::LevelFailed(int level, const platform::AnalyticsParameters& parameters) {
    LevelEvent("LevelFailed", level, parameters);
}

}  // namespace TundrelSDK
