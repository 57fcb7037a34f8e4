/*
 * Forwards each SDK call to AnalyticsLog and keeps one piece of state, the initialised flag.
 * Logging does not depend on that flag, so events may come before Init.
 */
#include "engine/sdk/AppEvents.h"

#include "engine/time/Engine.h"

namespace SocialSDK {

namespace {
bool g_initialized = false;
constexpr const char* kSdk = "Social";
}  // namespace

void AppEvents::SetAdvertiserTrackingEnabled(bool enabled) {
    engine::AnalyticsLog::Append(kSdk, "SetAdvertiserTrackingEnabled", {{"enabled", enabled}});
}

bool AppEvents::IsInitialized() {
    return g_initialized;
}

void AppEvents::Init(std::function<void()> onInitComplete) {
    // The static initialiser runs once, so repeated Init calls add a single reset hook.
    static const bool hooked = (engine::Engine::AddResetHook(&AppEvents::Reset), true);
    (void)hooked;
    engine::AnalyticsLog::Append(kSdk, "Init", {});
    // Set before the callback runs, so a callback that asks IsInitialized gets true.
    g_initialized = true;
    if (onInitComplete) onInitComplete();
}

void AppEvents::ActivateApp() {
    engine::AnalyticsLog::Append(kSdk, "ActivateApp", {});
}

void AppEvents::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                            const engine::AnalyticsParameters& parameters) {
    nlohmann::ordered_json extra = nullptr;
    // Without a value `extra` stays null, which Append skips.
    if (valueToSum) extra = {{"valueToSum", *valueToSum}};
    engine::AnalyticsLog::Append(kSdk, name, parameters, extra);
}

void AppEvents::Reset() {
    g_initialized = false;
}

}  // namespace SocialSDK
