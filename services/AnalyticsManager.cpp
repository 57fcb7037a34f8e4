/*
 * Turns the game's level hooks into analytics events. Each hook looks up the current manager and
 * does nothing when there is none; the manager then reports to the publisher, if the settings
 * select it, and in every case to the social network. Awake claims the shared Instance and loads
 * the settings, and Start initialises the social network SDK.
 */
#include "services/AnalyticsManager.h"

#include "core/GameHooks.h"
#include "engine/app/Debug.h"
#include "engine/content/AssetDatabase.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/AppEvents.h"
#include "engine/sdk/Tundrel.h"

MAKIRUN_COMPONENT(Zanfor::AnalyticsManager, "AnalyticsManager")
MAKIRUN_DATA_ASSET(Zanfor::AnalyticSettings, "AnalyticSettings")
MAKIRUN_GAME_HOOK(LevelStarted, [](int32_t level) {
    if (auto* analytics = Zanfor::AnalyticsManager::Instance.Get())
        analytics->SendLevelStartEvent(level);
})
MAKIRUN_GAME_HOOK(LevelCompleted, [](int32_t level) {
    if (auto* analytics = Zanfor::AnalyticsManager::Instance.Get())
        analytics->SendLevelCompleteEvent(level);
})
MAKIRUN_GAME_HOOK(LevelFailed, [](int32_t level) {
    if (auto* analytics = Zanfor::AnalyticsManager::Instance.Get())
        analytics->SendLevelFailEvent(level);
})

namespace Zanfor {

void AnalyticsManager::Awake() {
    // A second manager destroys its whole game object, not just this component, and leaves before
    // touching Instance, so the first one stays in charge.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    analyticSettings =
        engine::AssetDatabase::Instance().Find<AnalyticSettings>("Analytics Settings");
}

void AnalyticsManager::OnDestroy() {
    // Only the current holder clears Instance; a duplicate being destroyed must not unregister the
    // manager that is still working.
    if (Instance.Get() == this) Instance = nullptr;
}

void AnalyticsManager::Init() {
    SocialSDK::AppEvents::SetAdvertiserTrackingEnabled(true);
    // Activation has to follow initialisation, so it is either sent at once or left to the
    // callback that Init runs.
    if (SocialSDK::AppEvents::IsInitialized())
        SocialSDK::AppEvents::ActivateApp();
    else
        SocialSDK::AppEvents::Init([] { SocialSDK::AppEvents::ActivateApp(); });
}

// Masks rather than compares, so a combined setting counts too: 6 & 2 gives 2 and reports, 4 & 2
// gives 0 and does not.
bool AnalyticsManager::ToPublisher() const {
    // Without the settings asset the publisher gets nothing; the social network still does.
    return analyticSettings && (static_cast<int32_t>(analyticSettings->sdkType) &
                                static_cast<int32_t>(AnalyticSdkType::Tundrel));
}

void AnalyticsManager::SendLevelStartEvent(int n) {
    if (ToPublisher()) TundrelSDK::Tundrel::LevelStarted(n);
    SendFacebookEvent("Level_Start", "Level", fmt::format("Level {}", n));
}

void AnalyticsManager::SendLevelCompleteEvent(int n) {
    if (ToPublisher()) TundrelSDK::Tundrel::LevelCompleted(n);
    // These are the social network's predefined event and parameter names, unlike the custom ones
    // for start and fail; renaming them would turn this into a custom event.
    SendFacebookEvent("fb_mobile_level_achieved", "fb_level", fmt::format("Level {}", n));
}

void AnalyticsManager::SendLevelFailEvent(int n) {
    if (ToPublisher()) TundrelSDK::Tundrel::LevelFailed(n);
    SendFacebookEvent("Level_Failed", "Level", fmt::format("Level {}", n));
}

void AnalyticsManager::SendFacebookEvent(const std::string& eventLog, const std::string& name,
                                         const std::string& value) {
    engine::AnalyticsParameters params;
    params[name] = value;
    SocialSDK::AppEvents::LogAppEvent(eventLog, std::nullopt, params);
    // For level 7 starting, this logs "Level_Start_Level_Level 7".
    engine::Debug::Log(eventLog + "_" + name + "_" + value);
}

void AnalyticsManager::SendRewardedEvent() {
    SocialSDK::AppEvents::LogAppEvent("rewarded_show");
}

void AnalyticsManager::SendInterstitialEvent() {
    SocialSDK::AppEvents::LogAppEvent("ads_show");
}

}  // namespace Zanfor
