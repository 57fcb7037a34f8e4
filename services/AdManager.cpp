/*
 * Runs the interstitial timer. InterstitialSetup reads two lengths in seconds from the remote
 * configuration, then GracePeriod waits out the first and starts InterstitialTimer, which asks
 * again after each interval.
 */
#include "services/AdManager.h"

#include "core/StartupHooks.h"
#include "platform/content/TypeRegistry.h"
#include "platform/sdk/RemoteConfig.h"

MAKIRUN_COMPONENT(Zanfor::AdManager, "AdManager")

namespace {
// Optional at start-up: only an ad manager that is in the scene is started.
void StartAds() {
    if (auto* ads = platform::FindObjectOfType<Zanfor::AdManager>()) ads->Init();
}
}  // namespace
MAKIRUN_STARTUP_STEP(Zanfor::StartupHooks::Step::Ads, StartAds)

namespace Zanfor {

void AdManager::InterstitialSetup() {
    auto& remote = TundrelSDK::RemoteConfig::GetInstance();
    _ignoredInterstitial = remote.GetInt("_IgnoredInterstitial", 80);
    // The remote key and the field have different names, so a search for one won't find the other.
    _LoopInterstitial = remote.GetInt("_TrashInterstitial", 80);
    platform::StartRoutine(this, GracePeriod());
}

platform::Routine AdManager::GracePeriod() {
    inIgnoredTime = true;
    co_await platform::Wait(static_cast<float>(_ignoredInterstitial));
    inIgnoredTime = false;
    interstitialRoutine = platform::StartRoutine(this, InterstitialTimer());
}

platform::Routine AdManager::InterstitialTimer() {
    for (;;) {
        // The wait comes before the request: with 80 for both lengths, the first request falls 160
        // seconds after setup.
        co_await platform::Wait(static_cast<float>(_LoopInterstitial));
        PlayInterstitial();
    }
}

}  // namespace Zanfor
