// AnalyticsManager: reports each level's life to the publisher SDK (when its flag is set) and
// to the social network's app events, and starts the social network SDK.
#pragma once

#include <memory>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "services/AnalyticSettings.h"

namespace Zanfor {

class AnalyticsManager : public engine::Component {
public:
    static inline engine::Ref<AnalyticsManager> Instance;
    std::shared_ptr<AnalyticSettings> analyticSettings;
    const std::shared_ptr<AnalyticSettings>& GetAnalyticSettings() const {
        return analyticSettings;
    }

    void Awake() override;
    void Start() override { Init(); }
    void OnDestroy() override;

    void Init();
    void SendLevelStartEvent(int levelIndex);
    void SendLevelCompleteEvent(int levelIndex);
    void SendLevelFailEvent(int levelIndex);
    void SendFacebookEvent(const std::string& eventLog, const std::string& eventParameterName,
                           const std::string& eventParameter);
    void SendRewardedEvent();
    void SendInterstitialEvent();

    static void Describe(engine::TypeBuilder<AnalyticsManager>& t) {
        t.Field("AnalyticSettings", &AnalyticsManager::analyticSettings);
    }

private:
    bool ToPublisher() const;
};

}  // namespace Zanfor
