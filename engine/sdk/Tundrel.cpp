/*
 * Sends the three level events through one helper that adds the level to the parameters and logs
 * the line.
 */
#include "engine/sdk/Tundrel.h"

namespace TundrelSDK {

namespace {
void LevelEvent(const char* event, int level, const engine::AnalyticsParameters& parameters) {
    engine::AnalyticsParameters p = parameters;
    // Written into a copy after the caller's entries, so the `level` argument wins over a "level"
    // parameter.
    p["level"] = level;
    engine::AnalyticsLog::Append("Tundrel", event, p);
}
}  // namespace

void Tundrel::LevelStarted(int level, const engine::AnalyticsParameters& parameters) {
    LevelEvent("LevelStarted", level, parameters);
}

void Tundrel::LevelCompleted(int level, const engine::AnalyticsParameters& parameters) {
    LevelEvent("LevelCompleted", level, parameters);
}

void Tundrel::LevelFailed(int level, const engine::AnalyticsParameters& parameters) {
    LevelEvent("LevelFailed", level, parameters);
}

}  // namespace TundrelSDK
