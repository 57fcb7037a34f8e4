// AnalyticSettings: the "Analytics Settings" data asset: which SDKs get the level events.
#pragma once

#include <cstdint>

#include "engine/content/DataAsset.h"
#include "engine/content/EnumNames.h"

namespace Zanfor {

// The values are separate bits, so they can be combined and tested with a mask: Tundrel and
// GameAnalytics together make 6, and 6 & 2 is still nonzero. A new SDK needs the next free power
// of two, 8.
enum class AnalyticSdkType : int32_t { Adjust = 1, Tundrel = 2, GameAnalytics = 4 };

class AnalyticSettings : public engine::DataAsset {
public:
    static constexpr const char* AnalyticsSettingsPath =
        "Assets/Resources/Analytics Settings.asset";
    bool isActivate = true;
    // AnalyticsManager tests this for the Tundrel bit before it reports to the publisher.
    AnalyticSdkType sdkType = AnalyticSdkType::Tundrel;

    AnalyticSdkType SdkType() const { return sdkType; }
    void SdkType(AnalyticSdkType v) {
        if (v != sdkType) sdkType = v;
    }

    static void Describe(engine::TypeBuilder<AnalyticSettings>& t) {
        t.Field("isActivate", &AnalyticSettings::isActivate)
            .Field("sdkType", &AnalyticSettings::sdkType);
    }
};

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::AnalyticSdkType, Adjust, Tundrel, GameAnalytics)
