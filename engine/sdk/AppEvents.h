// AppEvents: the social network's app-event SDK, as a local stand-in.
//
// Every call is one line of analytics.jsonl (AnalyticsLog) with sdk "Social": the app events
// under their own names, and the SDK's housekeeping as "SetAdvertiserTrackingEnabled", "Init"
// and "ActivateApp". Init completes at once: it marks the SDK initialised and calls the
// completion callback before it returns. A value to sum, when given, follows the parameters as
// "valueToSum". Engine::Reset makes the SDK uninitialised again.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/sdk/AnalyticsLog.h"

namespace SocialSDK {

class AppEvents {
public:
    static void SetAdvertiserTrackingEnabled(bool enabled);
    static bool IsInitialized();
    static void Init(std::function<void()> onInitComplete = {});
    static void ActivateApp();
    static void LogAppEvent(std::string_view name, std::optional<float> valueToSum = std::nullopt,
                            const engine::AnalyticsParameters& parameters = {});
    static void Reset();
};

}  // namespace SocialSDK
